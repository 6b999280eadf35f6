/*
 * Builds the library events for a game page and hands each one to `Report`. For an opening, the
 * helper first looks the game up in the current catalogue to find where its entry stood, and the
 * event then records that origin after the type that its base constructor added. The CTA click and
 * the close carry nothing beyond their type.
 */
#include "cloud/analytics/library_events.h"

#include <algorithm>

#include "catalogue/data/library_data_manager.h"
#include "cloud/analytics/event_data_factory.h"

namespace zumi {
namespace {

using EventDataFactory::Report;
using Origin = LibraryEventDataGamePageOpen::Origin;

Origin FindOrigin(int gameId, int sectionId) {
  // The featured game belongs to no row, so its section id and both positions keep their default
  // of -1.
  if (sectionId < 0) return {.sourceType = LibraryEventDataGamePageOpen::SourceType::FeaturedGame};

  const auto& sections = LibraryDataManager::Instance->CurrentData()->regularStructure.sections;
  const auto section = std::ranges::find(sections, sectionId, &LibrarySection::id);
  // A newer catalogue may have arrived since the screen was built.
  if (section == sections.end()) return {.sectionId = sectionId};

  const auto game = std::ranges::find(section->games, gameId);
  // Found indexes are raised by one: the third game of the second section gives 3 and 2. A game no
  // longer listed in its section gives 0, which keeps it apart from the -1 of an entry without a
  // row.
  return {.sectionId = sectionId,
          .gameScrollPosition = game == section->games.end() ? 0 : static_cast<int>(game - section->games.begin()) + 1,
          .sectionScrollPosition = static_cast<int>(section - sections.begin()) + 1,
          .appearanceType = section->GetGamesAppearanceType()};
}

}  // namespace

LibraryEventDataGamePageOpen::LibraryEventDataGamePageOpen(int targetGameId, bool isInstall, const Origin& origin)
    : LibraryEventData(LibraryEventType::GamePageOpen) {
  Add(targetGameId, isInstall, origin.sectionId, origin.gameScrollPosition, origin.sectionScrollPosition);
  Add(EnumName(origin.appearanceType), EnumName(origin.sourceType));
}

void LibraryEventDataFactory::CreateGamePageOpen(int targetGameId, bool isInstalled, const Origin& origin) {
  Report(LibraryEventDataGamePageOpen(targetGameId, isInstalled, origin));
}

void LibraryEventDataFactory::CreateGamePageCTAClick() { Report(LibraryEventData(LibraryEventType::GamePageCTAClick)); }

void LibraryEventDataFactory::CreateGamePageClose() { Report(LibraryEventData(LibraryEventType::GamePageClose)); }

void LibraryAnalyticsHelper::AddGamePageOpenEventToAnalytics(const LibraryGame& game, int sectionId, bool isInstalled) {
  LibraryEventDataFactory::CreateGamePageOpen(game.id, isInstalled, FindOrigin(game.id, sectionId));
}

}  // namespace zumi
