/*
 * Chooses the one game or bundle that a rotating creative promotes. The listed entries are
 * filtered by what is installed; games also lose the featured one and may be sorted by rank.
 * `TakeTurn` then picks by an index and a time kept in Preferences, so a turn carries over from
 * one run to the next. `GetEntryToShow` holds on to the entry found, so the widget and the pop-up
 * of one record can agree on it, and notes its id for tracking.
 */
#include "promotions/creatives/cross_promotion_data.h"

#include <algorithm>

#include "catalogue/data/library_data_manager.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "shell/utils/text.h"

namespace zumi::Creative {
namespace {

using Entry = RotatingPromotionData::Entry;

std::vector<Entry> Filtered(std::vector<Entry> entries, const std::string& filter,
                            bool (LibraryDataManager::*isInstalled)(int)) {
  if (filter != "Installed" && filter != "Uninstalled") return entries;
  std::erase_if(entries, [&](const Entry& entry) {
    // Drops an entry whose state differs from the wanted one: an installed entry gives true !=
    // true under "Installed" and stays, but true != false under "Uninstalled" and goes.
    return (*LibraryDataManager::Instance.*isInstalled)(entry.id) != (filter == "Installed");
  });
  return entries;
}

/// Games that are not among the top ten come first.
void SortByRank(std::vector<Entry>& entries, const std::vector<int>& top10Games) {
  // With a top ten of {7, 3}, entries 3, 9, 7 get the ranks 1, -1, 0 and end up as 9, 7, 3. The
  // stable sort keeps unranked games in their listed order.
  std::ranges::stable_sort(entries, {}, [&](const Entry& entry) {
    const auto found = std::ranges::find(top10Games, entry.id);
    return found == top10Games.end() ? -1 : found - top10Games.begin();
  });
}

/// Stays with the entry stored under `key`, or after `interval` moves on to the next. `State` is an index and a time.
template <class State>
std::optional<Entry> TakeTurn(const std::vector<Entry>& entries, const std::string& key, std::int64_t interval,
                              std::string_view nullEntryError) {
  if (entries.empty()) return std::nullopt;
  const int count = static_cast<int>(entries.size());
  const std::int64_t now = Clock::UnixSeconds();
  const std::optional<State> stored = Utils::TryLoadSerializableClassFromPreferences<State>(key);

  State state = stored.value_or(State{0, now});
  const auto [lastIndex, lastSetTime] = state;
  // The stored index may come from a longer list or be negative: with 3 entries, 5 becomes 2 and
  // -1 becomes 0.
  int index = std::max(lastIndex, 0) % count;
  // Moves a single step however many intervals have passed, and from the last entry back to the
  // first. A first run only starts the clock at entry 0.
  if (stored && now - lastSetTime >= interval) {
    index = (index + 1) % count;
    state = {index, now};
  }
  // Written even when nothing moved, since the first run's time has to be stored for its interval
  // ever to end.
  Preferences::SetString(key, ToJson(state));

  // An id of 0 means "none" to `GetIdToShow`, so such an entry is not shown. Its turn is stored
  // all the same, and passes on after the interval.
  if (entries[index].id != 0) return entries[index];
  Log::Error("{}", nullEntryError);
  return std::nullopt;
}

}  // namespace

const Entry* RotatingPromotionData::GetEntryToShow() {
  // A failed choice is not remembered, so the next call filters and takes a turn again.
  if (!_entryToShow) _entryToShow = Choose();
  if (!_entryToShow) return nullptr;
  ExtraDataForTracking = std::to_string(_entryToShow->id);
  return &*_entryToShow;
}

int RotatingPromotionData::GetIdToShow() {
  const Entry* entry = GetEntryToShow();
  return entry ? entry->id : 0;
}

RotatingPromotionData::CTAType RotatingPromotionData::GetCTAType() const {
  // Any number would be read as a type too.
  return Utils::GetEnumFromString(ctaType, CTAType::LibraryGamePage) == CTAType::Popup ? CTAType::Popup
                                                                                       : CTAType::LibraryGamePage;
}

std::vector<Entry> CrossPromotionData::ListedEntries() const {
  std::vector<Entry> entries;
  for (const Game& game : games) entries.push_back({game.gameId, game.assets});
  return entries;
}

std::optional<Entry> CrossPromotionData::Choose() const {
  if (games.empty()) Log::Error("games == null || games.Length == 0");
  std::vector<Entry> entries = Filtered(ListedEntries(), filter, &LibraryDataManager::IsGameInstalled);

  const std::shared_ptr<LibraryData>& catalogue = LibraryDataManager::Instance->CurrentData();
  // Without a catalogue, the featured game stays in and the listed order stands.
  if (catalogue && !entries.empty()) {
    if (const LibraryGamePtr featured = catalogue->GetFeaturedGame()) {
      std::erase_if(entries, [&](const Entry& entry) { return entry.id == featured->id; });
    }
    if (orderBy == "Downloads") SortByRank(entries, catalogue->top10Games);
  }
  // The index counts within the list as filtered and sorted above, so the same stored index can
  // mean another game once an install changes that list.
  return TakeTurn<State>(entries, GetPreferenceKey(), rotationInterval, "game == null");
}

std::vector<Entry> BundleCrossPromotionData::ListedEntries() const {
  std::vector<Entry> entries;
  for (const GameBundle& bundle : bundles) entries.push_back({bundle.bundleId, bundle.assets});
  return entries;
}

std::optional<Entry> BundleCrossPromotionData::Choose() const {
  if (bundles.empty()) Log::Error("bundles == null || bundles.Length == 0");
  // Bundles keep their listed order, and none is left out as featured.
  const std::vector<Entry> entries = Filtered(ListedEntries(), filter, &LibraryDataManager::IsGameBundleInstalled);
  return TakeTurn<State>(entries, GetPreferenceKey(), rotationInterval, "gameBundle == null");
}

}  // namespace zumi::Creative
