/*
 * Chooses which games fill a record's cards, and finds a card's game again by its local id.
 * `GetGamesToShow` refuses counts that make no sense, shows every game when there are as many
 * cards as games, and otherwise asks `TakeTurn` for indexes. Those are kept in Preferences under
 * the record's id and move on once the interval is over. Only a successful choice is cached, so a
 * bad record is logged at each call.
 */
#include "promotions/end_session/cards_data.h"

#include <algorithm>
#include <numeric>

#include "platform/core/log.h"
#include "shell/utils/loading.h"

namespace zumi {
namespace EndSession {

const std::optional<CrossPromotionData::Slots>& CrossPromotionData::GetGamesToShow() {
  if (_gamesToShow) return _gamesToShow;

  if (games.empty()) {
    Log::Error("games == null || games.Length == 0");
  } else if (numOfCards < 0) {
    Log::Error("numOfCards < 0! numOfCards[{}]", numOfCards);
  } else if (numOfCards > std::ssize(games)) {
    Log::Error("numOfCards > games.Length! numOfCards[{}] games.Length[{}]", numOfCards, games.size());
  } else if (numOfCards == std::ssize(games)) {
    _gamesToShow.emplace(games.begin(), games.end());
  } else {
    Slots& slots = _gamesToShow.emplace();
    // `games` is not empty here, so the modulo is defined. A stored index can be out of range
    // after the list has changed: with 5 games, 7 becomes 2, and a negative one becomes 0.
    for (const int index : TakeTurn()) slots.push_back(games[std::max(index % static_cast<int>(games.size()), 0)]);
    // The stored state may have been made for another number of cards: surplus games are cut, and
    // missing ones become empty slots.
    slots.resize(numOfCards);
  }
  return _gamesToShow;
}

std::vector<int> CrossPromotionData::TakeTurn() const {
  const std::int64_t now = Clock::UnixSeconds();
  std::optional<State> state = Utils::TryLoadSerializableClassFromPreferences<State>(GetPreferenceKey());
  if (!state) {
    state = State{std::vector<int>(numOfCards), now};
    std::iota(state->lastGamesIndexes.begin(), state->lastGamesIndexes.end(), 0);
  } else if (now - state->lastGameSetTime >= rotationInterval) {
    std::int64_t previous = state->lastGamesIndexes.empty() ? 0 : state->lastGamesIndexes.back();
    // Each index follows the one before it, starting from the last one shown: with 5 games and 2
    // cards, {0, 1} becomes {2, 3}, and then {4, 0}.
    for (int& index : state->lastGamesIndexes) {
      index = static_cast<int>((previous + 1) % std::ssize(games));
      previous = std::max(index, 0);
    }
    state->lastGameSetTime = now;
  }
  Preferences::SetString(GetPreferenceKey(), ToJson(*state));
  return state->lastGamesIndexes;
}

const CrossPromotionData::Game* CrossPromotionData::FindGame(int localId) const {
  const auto found = std::ranges::find(games, localId, &Game::localId);
  if (found != games.end()) return &*found;
  Log::Error("game is null for localId[{}]", localId);
  return nullptr;
}

std::string CrossPromotionData::GetPreferenceKey() const {
  return fmt::format("ZumiCore_EndSession_CrossPromotion_Status_{}", id);
}

}  // namespace EndSession

EndSession::CrossPromotionData* CardsModel::RequireCrossPromotion() const {
  // The record's own class decides, not `cardsModelType`, which only goes into the log.
  auto* promotion = dynamic_cast<EndSession::CrossPromotionData*>(data.get());
  if (!promotion) Log::Error("No case found for cardsModelType[{}]", EnumName(cardsModelType));
  return promotion;
}

}  // namespace zumi
