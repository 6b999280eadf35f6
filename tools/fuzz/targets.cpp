/*
 * Defines the kinds of outside data to fuzz, each with seeds and a function that feeds one input
 * to the running app. The app must be prepared once before the first input and then takes one
 * after another, so the feeders that put something on the screen remove it before they return.
 * Slow steps are kept to a share of the inputs, chosen by hash, so a given input takes the same
 * path again. After each input, a fault that the app recorded is thrown as an exception.
 */
#include "fuzz/targets.h"

#include <nlohmann/json.hpp>

#include "catalogue/data/library_data_manager.h"
#include "catalogue/data/library_response.h"
#include "catalogue/screen/library_manager.h"
#include "catalogue/update/game_update_manager.h"
#include "cloud/account/user.h"
#include "cloud/analytics/analytics_manager.h"
#include "cloud/analytics/analytics_response.h"
#include "cloud/jwt_service.h"
#include "desktop/simulated_phone.h"
#include "localisation/rtl_utils.h"
#include "platform/core/resources.h"
#include "platform/scene/template.h"
#include "platform/ui/label.h"
#include "promotions/creatives/creative_manager.h"
#include "promotions/creatives/creative_parser.h"
#include "promotions/end_session/end_session_cards_controller.h"
#include "promotions/end_session/end_session_response.h"
#include "storage/deep_link_manager.h"

namespace zumi::fuzz {
namespace {

/// Showing data takes far longer than reading it, so only one input in `many` is shown. It is always the same ones.
bool IsOneIn(int many, const std::string& input) { return std::hash<std::string>()(input) % many == 0; }

void Frames(Player& app, int count) {
  while (count-- > 0) app.Frame();
}

// Replies

std::vector<std::string> ReplySeeds() {
  // One reply that reports failure and one that is not valid JSON, to start from the error paths
  // as well.
  std::vector<std::string> seeds{R"({"data":{"result":"0","status":"0","message":"","error":"Invalid Email"}})",
                                 R"({"user_token":"a\"b", device_token=c})"};
  // Each fragment completes the `data` of a reply that reports success. The two literals at the
  // end join into one fragment, which must stay last: `CardSeeds` takes it with `back()`.
  for (const char* keys : {
           R"("device_token":"d","user_token":"u","jwt_passphrase":"p")",
           R"("game_data":"eyJhIjoxfQ==")",
           R"("library_json":"ALREADY_UP_TO_DATE","is_game_in_review":"0","should_send_analytics_events":"1")",
           R"("game_update":{"is_required":"0","cover_photo_url":"http://cloud.localhost/a.png"})",
           R"("snapshot_data":{"games":[102,103],"cards_interval":4000,"cards_amount":2,)"
           R"("top_title_text":"Top","bottom_title_text":"Bottom"})",
       }) {
    seeds.push_back(R"({"data":{"result":"1","status":"1","message":"OK",)" + std::string(keys) + "}}");
  }
  return seeds;
}

// Constructs each reply type from the same input, from left to right, and logs it. A seed made for
// one type is thus read as all the others too.
template <class... Replies>
void ReadAsEach(const std::string& input) {
  (Replies(input).Log(), ...);
}

void FeedReply(Player&, const std::string& input) {
  ReadAsEach<RegisterDeviceResponse, SignupAnonResponse, RegisteInstallResponse, LoginResponse, SignupLinkResponse,
             SendResetPasswordLinkResponse, GetGameDataResponse, LibraryResponse, GameUpdateResponse,
             EndSessionResponse, AnalyticsResponse>(input);
}

// The catalogue document

std::vector<std::string> CatalogueSeeds() {
  return {JsonText(ParseJson(Resources::LoadText("ZumiCore/Library/DefaultData/LibraryDefaultJson").value()))};
}

void FeedCatalogue(Player& app, const std::string& input) {
  std::optional<LibraryData> read = FromJson<LibraryData>(input);
  if (!read) return;
  LibraryData& data = *LibraryDataManager::Instance->CurrentData();
  // The live object is overwritten in place and not restored, so this catalogue stays until
  // another input that can be read replaces it.
  data = std::move(*read);
  // Half of the hashes give true here and a third go on to the screen, independently of each
  // other: 6 does both, while 9 is shown after `Init(false)`.
  data.Init(IsOneIn(2, input));
  data.GetFeaturedGame();
  if (!IsOneIn(3, input)) return;

  LibraryManager::OpenScene(LibraryType::Regular, LoadSceneMode::Additive);
  Frames(app, 3);
  // The check also keeps the remainder below from dividing by zero. The length picks the game: 7
  // bytes and 3 games give index 1.
  if (!data.games.empty())
    LibraryManager::Instance->ShowGameWindow(data.games[input.size() % data.games.size()].id, -1);
  Frames(app, 2);
  LibraryManager::Instance->CloseScene();
  Frames(app, 2);
}

// The cards at the end of a session

std::vector<std::string> CardSeeds() {
  // This record goes into `data` as a string, not as an object, so it is JSON within JSON and has
  // to be parsed a second time.
  const char* record =
      R"({"id":7,"numOfCards":2,"rotationInterval":1,"imageUrl":"","audioUrl":"","games":[)"
      R"({"localId":1,"gameId":102,"assets":{"snapshotCardCoverPhoto":"http://cloud.localhost/a.png"}},)"
      R"({"localId":2,"gameId":103},{"localId":3,"gameId":104}]})";
  const Json typed{{"id", 1},
                   {"cards", {{{"type", "CrossPromotion"}, {"data", record}}}},
                   {"baseData", {{"dateModified", "1"}, {"localizationTexts", {{{"key", "k"}, {"value", "More"}}}}}},
                   {"snapshotCardsInterval", 10},
                   {"snapshotBottomSectionTitleKey", "k"}};
  // One seed for each branch of `FeedCards`: the typed cards, and the successful reply that lists
  // game ids.
  return {JsonText(typed), ReplySeeds().back()};
}

void FeedCards(Player& app, const std::string& input) {
  // The input is first read as a reply. If its result is OK, the cards are made from its game ids;
  // otherwise the same input is parsed as typed cards, and one that cannot be parsed counts as no
  // cards.
  const EndSessionResponse reply(input);
  const CardsModels models = reply.IsResultOk() ? EndSessionCardsLibraryAlternative::Init(
                                                      reply.gameIds, reply.cardsInterval, reply.bottomTitleText,
                                                      reply.topTitleText, reply.cardsAmount)
                                                : EndSessionParser::Parse(input).value_or(CardsModels());
  if (models.empty()) return;

  const auto carousel = Instantiate<EndSessionCardsController>(
      Template::Load("ZumiCore/EndSession/EndSessionCardsController_Tall"), Scenes::Active()->Find("Canvas"));
  carousel->Init(models);
  // Sixty frames are a second of game time, enough for a closer look at one input in 16; the
  // others get a single frame.
  Frames(app, IsOneIn(16, input) ? 60 : 1);
  carousel->GetNode().Destroy();
  app.Frame();
}

// Creatives

/// The sample, and its creatives one by one as each type, due to pop up.
std::vector<std::string> CreativeSeeds() {
  std::vector<std::string> seeds{Creative_TEMP_TEST_DATA::Get()};
  Json reply = Json::parse(seeds[0]);
  // The loop runs over a copy of the list, because its body replaces `reply["list"]`. With the
  // sample itself, two creatives would give 1 + 2 * 5 = 11 seeds.
  for (const Json& item : Json(reply["list"])) {
    Json record = Json::parse(item["data"].get<std::string>());
    record.update({{"showPopupFirst", true},
                   {"autoPopSources", {"Snapshot"}},
                   {"autoPopCooldown", -1},
                   {"offerDuration", 60},
                   {"url", "https://example.org"},
                   {"bundles", {{{"bundleId", 1000001}}}}});
    for (const char* type : {"CrossPromotion", "RateUs", "LibraryScene", "BundleCrossPromotion", "CustomUrl"}) {
      reply["list"] = {{{"type", type}, {"data", JsonText(record)}}};
      seeds.push_back(JsonText(reply));
    }
  }
  return seeds;
}

void FeedCreatives(Player& app, const std::string& input) {
  const std::optional<CreativeModels> models = CreativeParser::Parse(input);
  if (!models || models->empty()) return;
  // The seeds name "Snapshot" in `autoPopSources`, so the app is made to look as if it came from
  // that scene.
  AnalyticsManager::Instance->PreviousSceneName = SceneName::Snapshot;
  CreativeManager::Instance->ShowCreatives(*models);
  Frames(app, IsOneIn(16, input) ? 30 : 2);
  // The library need not be open at this point, so the instance is checked before it is closed.
  if (LibraryManager::Instance) LibraryManager::Instance->CloseScene();
  CreativeManager::Instance->ClearCurrentCreatives();
  Frames(app, 2);
}

// Deep links

std::vector<std::string> LinkSeeds() {
  // Two forms: the bare content, which `FeedLink` signs itself, and a whole link signed with
  // another phone's key.
  const DeepLinkManager::Data data{102, 48, 1, AppContentData{AppContentData::ActionType::GoToGameplay, {1, 2}}};
  return {ToJson(data), "zumicupcakes://?" + JWTService::GenerateToken(data, "another phone")};
}

/// No mutation finds a signature, so the input is also sent as the content of a link that is properly signed.
void FeedLink(Player& app, const std::string& input) {
  // Read at the first input and kept for the whole run, so the device token must already exist by
  // then, and a later change of it would not be noticed.
  static const std::string key = User::GetDeviceToken();
  app.Phone().OpenAppByLink(input);
  app.Phone().OpenAppByLink("zumicupcakes://?" + JWTService::GenerateToken(input, key));
  if (IsOneIn(16, input)) app.Frame();
}

// Right-to-left conversion

/// The first byte chooses the options.
std::vector<std::string> TextSeeds() {
  // The bytes are bit sets: 0x05 sets options 0 and 2, and 0x2B sets options 0, 1 and 3 and,
  // through bit 5, the line size 0.
  return {"\x01שלום עולם (Zumi 12.5%), מה נשמע?\nשורה שנייה",
          "\x05~<b>~ברוכים~</b>~ ~<color=#FF0000>~הבאים~</color>~ a@b.org", "\x2Bمرحبا بالعالم لا ١٢٣",
          "\x52Hello <size=30>שָׁלוֹם</size> [1-2] สวัสดี 你好"};
}

void FeedText(Player&, const std::string& input) {
  if (input.empty()) return;
  const auto bit = [&](int index) { return (static_cast<unsigned char>(input[0]) >> index & 1) != 0; };
  constexpr int kLineSizes[] = {-1, 0, -11, 30};
  // Bits 0 to 4 are the flags, and bits 5 and 6 together index the line sizes. For 0x52, bits 1, 4
  // and 6 are set, so the index is 0 + 2 * 1 = 2 and the size is -11. Bit 7 has no effect.
  const RTLUtils::RTLData options{bit(0), bit(1), bit(2), bit(3), bit(4), kLineSizes[bit(5) + 2 * bit(6)]};
  // At most 500 bytes are used, and the cut may fall inside a UTF-8 character.
  const std::string text = input.substr(1, 500);
  RTLUtils::GetRTLText(text, options);

  // Created at the first input and reused, so each text replaces the one before on the same label.
  static const Ref<Label> label = Instantiate<Label>(Template::Load("ZumiCore/Kit/Paragraph"));
  RTLUtils::SetRTLText(text, options, *label);
  label->PreferredHeight();
}

// The names are what `--target=` is compared with. The last number is `shortRun`, lowest for the
// catalogue, which opens a whole scene.
constexpr Target kTargets[] = {
    {"replies", ReplySeeds, FeedReply, 1000}, {"catalogue", CatalogueSeeds, FeedCatalogue, 30},
    {"cards", CardSeeds, FeedCards, 100},     {"creatives", CreativeSeeds, FeedCreatives, 100},
    {"links", LinkSeeds, FeedLink, 1000},     {"rtl", TextSeeds, FeedText, 1000},
};

}  // namespace

// The view stays valid for the whole run because the table is static, so callers may keep a
// pointer to an entry.
std::span<const Target> Targets() { return kTargets; }

void Prepare(Player& app) {
  // The order matters: the launch has to finish its own background work before the proxy settings
  // below change where requests go.
  app.WaitForTouchable("PlayButton");
  app.Settle();
  // Requests to the local service take no proxy. All others end at a port on which nothing listens.
  for (const char* name : {"http_proxy", "https_proxy"}) setenv(name, "http://127.0.0.1:9", 1);
  // Either variable could exempt hosts from the proxy, and their requests would then go out
  // directly.
  for (const char* name : {"no_proxy", "NO_PROXY"}) unsetenv(name);
}

void Feed(const Target& target, Player& app, const std::string& input) {
  target.feed(app, input);
  // Taking the happenings also clears them, so a fault is charged to the input that caused it.
  // Logged errors are dropped here, as they are allowed.
  const Driver::Happenings happened = app.TakeHappenings();
  if (!happened.faults.empty()) throw std::runtime_error(happened.faults.front());
}

}  // namespace zumi::fuzz
