// How a document is prepared for the running build, and how its featured game rotates.

#include <algorithm>
#include <unordered_set>

#include "catalogue/data/library_data.h"
#include "catalogue/data/library_data_manager.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/preferences.h"
#include "shell/settings/settings_manager.h"
#include "shell/utils/preferences.h"

namespace zumi {
namespace {

constexpr std::size_t kRowLength = 10;
/// Without a candidate, the rotation goes through this many of the related games.
constexpr int kRelatedGamesInRotation = 5;
constexpr std::int64_t kDefaultRotationSeconds = 1800;

void RemoveFirst(std::vector<int>& gameIds, int gameId) {
  if (const auto found = std::ranges::find(gameIds, gameId); found != gameIds.end()) gameIds.erase(found);
}

// The minimum keeps resize from growing a short list, which would pad it with zeros as if they
// were game ids.
void CutTo(std::vector<int>& gameIds, std::size_t count) { gameIds.resize(std::min(gameIds.size(), count)); }

void SetSectionsGamesForStructure(LibraryStructureBase& structure, LibrarySection::Type type,
                                  std::vector<int> gameIds) {
  CutTo(gameIds, kRowLength);
  for (LibrarySection& section : structure.sections) {
    if (section.GetSectionType() == type) section.games = gameIds;
  }
}

}  // namespace

// The order counts. The running game gets its bundle id first, or on Android the next step could
// drop it for having none; the sections are then built from lists that are already filtered.
void LibraryData::Init(bool ignoreTimers) {
  SyncCurrentGame();
  if (Application::IsAndroid()) RemoveGamesThatAreNotInThisPlatform();
  BuildSections(false, ignoreTimers);
}

void LibraryData::RefreshSectionsIfNeeded() {
  if (ShouldRecalculateFeaturedGame()) BuildSections(true, false);
}

void LibraryData::SyncCurrentGame() {
  const GameSettings& settings = SettingsManager::instance->MainSettings();
  auto game = std::ranges::find(games, settings.gameId, &LibraryGame::id);
  if (game == games.end()) game = games.insert(game, {.id = settings.gameId});

  LibraryGame::Platforms& stores = game->platforms;
  if (Application::IsIOS()) {
    stores.ios.bundleId = settings.iosIdentifier;
    stores.ios.urlScheme = settings.schemeUrl;
    return;
  }
  switch (settings.androidStore) {
    case GameSettings::AndroidStoreType::GooglePlay:
      stores.googlePlay.bundleId = settings.androidIdentifier;
      return;
    case GameSettings::AndroidStoreType::AmazonAppStore:
      stores.amazon.bundleId = settings.androidIdentifier;
      return;
    case GameSettings::AndroidStoreType::HUAWEIAppGallery:
      stores.appGallery.bundleId = settings.androidIdentifier;
      stores.appGallery.storeId = settings.huaweiStoreId;
      return;
  }
  Log::Error("No case found for appstore[{}]", static_cast<int>(settings.androidStore));
}

void LibraryData::RemoveGamesThatAreNotInThisPlatform() {
  std::unordered_set<int> seen, removed;
  for (const LibraryGame& game : games) {
    // The first record with an id decides for all of them. If id 7 appears twice and the first
    // record has a bundle id, both stay; if the first has none, both go.
    const bool isFirst = seen.insert(game.id).second;
    if (isFirst && (game.IsGameBundle() || game.GetBundleId().empty())) removed.insert(game.id);
  }
  std::erase_if(games, [&](const LibraryGame& game) { return removed.contains(game.id); });

  std::vector lists = {&regularStructure.featured.games, &relatedGames, &top10Games, &top10GamesFallback};
  for (LibrarySection& section : regularStructure.sections) lists.push_back(&section.games);
  for (std::vector<int>* list : lists) std::erase_if(*list, [&](int gameId) { return removed.contains(gameId); });
}

void LibraryData::BuildSections(bool refreshOnly, bool ignoreTimers) {
  const bool movesOn = ignoreTimers || ShouldRecalculateFeaturedGame();
  // A forced build starts over at 0, which is -1 + 1. Otherwise a stored 2 becomes 3 once the
  // interval has passed and stays 2 until then. The wrapped result is what gets stored: with three
  // candidates, 3 becomes 0.
  const int lastIndex = ignoreTimers ? -1 : Preferences::GetInt(FEATURED_GAME_INDEX_KEY, -1);
  const int index = SyncFeaturedGameIndex(movesOn ? lastIndex + 1 : lastIndex, refreshOnly);
  if (movesOn) {
    Preferences::SetInt(FEATURED_GAME_INDEX_KEY, index);
    Utils::SetLongPreference(FEATURED_GAME_CHANGED_TIME_KEY, Clock::UnixSeconds());
  }
  // This has to follow SyncFeaturedGameIndex, which clears or sets _featuredGameId; a leftover
  // value would keep a related game from being chosen.
  BuildRelatedGames(index);
  if (refreshOnly) return;

  // A short list is not topped up: with nine games the whole list gives way to the fallback, even
  // if that is shorter still.
  if (top10Games.size() < kRowLength) top10Games = top10GamesFallback;
  CutTo(top10Games, kRowLength);
  SetSectionsGamesForStructure(regularStructure, LibrarySection::Type::Top10, top10Games);
}

// Installed games are erased from the candidates themselves, so later refreshes do not see them
// either. When none remain, _featuredGameId stays unset, the cue for BuildRelatedGames to pick a
// game, and the index comes back without being wrapped.
int LibraryData::SyncFeaturedGameIndex(int index, bool refreshOnly) {
  _featuredGameId.reset();
  index = std::max(index, 0);
  std::vector<int>& candidates = regularStructure.featured.games;
  if (candidates.empty()) return index;
  for (const int installed : LibraryDataManager::Instance->GetInstalledGames()) RemoveFirst(candidates, installed);
  if (candidates.empty()) return index;

  // A refresh keeps the existing order so that the index steps through it. Sorting again by a
  // random type would reshuffle the list and could feature the same game twice in a row.
  if (!refreshOnly) candidates = LibraryUtils::SortGameIds(candidates, regularStructure.featured.GetSortTypes());
  index %= static_cast<int>(candidates.size());
  _featuredGameId = candidates[index];
  return index;
}

void LibraryData::BuildRelatedGames(int featuredIndex) {
  RemoveFirst(relatedGames, SettingsManager::instance->MainSettings().gameId);
  if (relatedGames.empty()) return;

  std::vector<int> related = LibraryUtils::SortGameIds(relatedGames, {SortType::Uninstalled});
  if (!_featuredGameId) {
    // Index 7 with eight related games gives 7 % 5 = 2, the third game; with only two games, 2 % 2
    // = 0 gives the first. The pick then leaves the row, so it is not shown in both places.
    _featuredGameId = related[featuredIndex % kRelatedGamesInRotation % related.size()];
    RemoveFirst(related, *_featuredGameId);
  }
  SetSectionsGamesForStructure(regularStructure, LibrarySection::Type::RelatedGames, std::move(related));
}

bool LibraryData::ShouldRecalculateFeaturedGame() const {
  const std::int64_t lastChange = Utils::GetLongPreference(FEATURED_GAME_CHANGED_TIME_KEY, 0);
  // With a last change at 1000 and an interval of 1800, the time 2800 is still too early and 2801
  // is due. A missing preference reads as 0, so the first check is due.
  return Clock::UnixSeconds() - GetFeaturedGameRotationInterval() > lastChange;
}

std::int64_t LibraryData::GetFeaturedGameRotationInterval() const {
  const std::int64_t interval = regularStructure.featured.rotationInterval;
  return interval < 1 ? kDefaultRotationSeconds : interval;
}

}  // namespace zumi
