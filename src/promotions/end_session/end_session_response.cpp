/*
 * Turns two kinds of reply into card models and makes their texts and interval current in
 * EndSessionDataManager. EndSessionResponse checks the "get_snapshot_data" values, and
 * EndSessionCardsLibraryAlternative::Init matches its game ids against the catalogue.
 * EndSessionParser::Parse instead reads cards that carry their own typed data. Both set
 * LastResponseData, which the carousel needs, before they return the models.
 */
#include "promotions/end_session/end_session_response.h"

#include <nlohmann/json.hpp>

#include "catalogue/data/library_data_manager.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "promotions/end_session/end_session_data_manager.h"
#include "shell/utils/json_values.h"
#include "shell/utils/text.h"

namespace zumi {
namespace {

using EndSession::CrossPromotionData;

// The plain titles of a reply are filed under these keys, so the carousel finds them by the same
// lookup as downloaded texts.
constexpr const char* kBottomTitleKey = "explore_zumi";
constexpr const char* kTopTitleKey = "play_next";

// Each catalogue game gets a model of its own with a single game, so every such card has scroll
// position 1.
CardsModelPtr CardFor(const LibraryGame& game) {
  auto data = std::make_shared<CrossPromotionData>();
  data->id = -1;
  data->numOfCards = 1;
  data->games = {{.localId = -1, .gameId = game.id, .assets = {game.coverPhotoUrl}}};
  return std::make_shared<CardsModel>(CardsModelType::CrossPromotion, std::move(data));
}

// Gives null for a null item, an unknown or unsupported type, or unreadable data. Parse leaves
// such cards out, so one bad card does not lose the rest.
CardsModelPtr ReadCards(const std::optional<CardsDataItem>& item) {
  if (!item) {
    Log::Error("cardDataItem is null!");
    return nullptr;
  }
  const CardsModelType type = Utils::GetEnumFromString(item->type, CardsModelType::None);
  if (type == CardsModelType::None) {
    Log::Error("Bad CardType!");
  } else if (type != CardsModelType::CrossPromotion) {
    Log::Error("No case found for cardsModelType[{}]", EnumName(type));
  } else if (auto data = Utils::TryLoadSerializableClassFromString<CrossPromotionData>(item->data)) {
    return std::make_shared<CardsModel>(type, std::make_shared<CrossPromotionData>(std::move(*data)));
  }
  return nullptr;
}

void LogSummary(const EndSessionResponseData& reply, const CardsModels& models) {
  std::string ids, records;
  for (const CardsModelPtr& model : models) {
    ids += fmt::format("{}{}", ids.empty() ? "" : ", ", model->id);
    // RequireCrossPromotion() can be dereferenced here because ReadCards makes models of that type
    // only.
    records += "\n" + ToJson(*model->RequireCrossPromotion());
  }
  Log::Info("EndSession ids[{}] interval[{}] topTitleKey[{}] bottomTitleKey[{}]{}", ids, reply.snapshotCardsInterval,
            reply.snapshotTopSectionTitleKey, reply.snapshotBottomSectionTitleKey, records);
}

}  // namespace

EndSessionResponse::EndSessionResponse(std::string responseText)
    : Response(std::move(responseText), "EndSessionResponse") {
  // An incomplete reply becomes an error here, so callers need to test only IsResultOk().
  if (IsResultOk() && !ReadSnapshotData()) resultType = ResultType::Error;
}

// Stops at the first unusable value, so after a failure the earlier fields may already be filled.
// Zero counts as lacking, but a negative interval passes; AutoScroll then refuses to turn.
bool EndSessionResponse::ReadSnapshotData() {
  using Utils::GetValueFromJsonDictionary;
  const Json snapshot = GetValueFromJsonDictionary<Json>(*data, {"snapshot_data"});
  if (!snapshot.is_object() || snapshot.empty()) return false;

  const Json games = GetValueFromJsonDictionary<Json>(snapshot, {"games"});
  if (!games.is_array() || games.empty()) return false;
  gameIds = Utils::GetListFromJsonList<int>(games);

  cardsInterval = GetValueFromJsonDictionary<std::int64_t>(snapshot, {"cards_interval"});
  if (cardsInterval == 0) return false;
  bottomTitleText = GetValueFromJsonDictionary<std::string>(snapshot, {"bottom_title_text"});
  if (bottomTitleText.empty()) return false;
  topTitleText = GetValueFromJsonDictionary<std::string>(snapshot, {"top_title_text"});
  if (topTitleText.empty()) return false;
  cardsAmount = GetValueFromJsonDictionary<int>(snapshot, {"cards_amount"});
  return cardsAmount != 0;
}

CardsModels EndSessionCardsLibraryAlternative::Init(const std::vector<int>& gamesToShow, std::int64_t cardsInterval,
                                                    const std::string& bottomTitleText, const std::string& topTitleText,
                                                    int cardsAmount) {
  EndSessionBaseData texts;
  texts.snapshotVersion = -1;
  texts.dateModified = "-1";
  texts.languageCode = texts.requestedLanguageCode = "en";
  texts.localizationTexts = {{kBottomTitleKey, bottomTitleText}, {kTopTitleKey, topTitleText}};

  EndSessionDataManager& manager = *EndSessionDataManager::Instance;
  // Assigned directly rather than through SetBaseData, so these titles are not stored for later
  // runs.
  manager.CurrentBaseData = texts;
  manager.LastResponseData = {.id = -1,
                              .baseData = texts,
                              .snapshotCardsInterval = cardsInterval,
                              .snapshotTopSectionTitleKey = kTopTitleKey,
                              .snapshotBottomSectionTitleKey = kBottomTitleKey};

  CardsModels models;
  LibraryDataManager& catalogue = *LibraryDataManager::Instance;
  for (const int gameId : gamesToShow) {
    // The limit counts cards made, not ids read: for games 11, 12 and 13 with 12 installed and an
    // amount of 2, the cards are 11 and 13. A negative amount never equals the size, so it sets no
    // limit.
    if (std::ssize(models) == cardsAmount) break;
    const LibraryGamePtr game = catalogue.GetGame(gameId);
    if (game && !catalogue.IsGameInstalled(gameId)) models.push_back(CardFor(*game));
  }
  return models;
}

// An unreadable text changes nothing and gives nullopt, while a readable reply without usable
// cards gives an empty list.
std::optional<CardsModels> EndSessionParser::Parse(const std::string& dataString) {
  const auto reply = Utils::TryLoadSerializableClassFromString<EndSessionResponseData>(dataString);
  if (!reply) return std::nullopt;
  EndSessionDataManager& manager = *EndSessionDataManager::Instance;
  // A reply without a modification date brings no new texts, so the current ones stay.
  if (!reply->baseData.dateModified.empty()) manager.SetBaseData(reply->baseData);
  manager.LastResponseData = reply;

  CardsModels models;
  for (const std::optional<CardsDataItem>& item : reply->cards) {
    if (CardsModelPtr model = ReadCards(item)) models.push_back(std::move(model));
  }
  if (Application::IsEditor() && Preferences::GetInt("ZumiCore_Editor_Analytics_ShouldLogEndSessionInfo") == 1) {
    LogSummary(*reply, models);
  }
  return models;
}

}  // namespace zumi
