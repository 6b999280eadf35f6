#pragma once

#include "catalogue/data/library_game.h"
#include "cloud/analytics/event_data.h"

namespace zumi {

enum class LibraryEventType { None, GamePageOpen, GamePageCTAClick, GamePageClose };

struct LibraryEventData : EventDataBase {
  explicit LibraryEventData(LibraryEventType libraryEventType) : EventDataBase(EventType::Library) {
    Add(libraryEventType);
  }
};

struct LibraryEventDataGamePageOpen : LibraryEventData {
  enum class SourceType { Section, FeaturedGame };
  DESCRIBE_NESTED_ENUM(SourceType, Section, FeaturedGame)

  /// Where in the catalogue the entry was tapped. Positions count from 1, and are -1 where there is no row.
  struct Origin {
    int sectionId = -1;
    int gameScrollPosition = -1;
    int sectionScrollPosition = -1;
    LibraryGame::AppearanceType appearanceType = LibraryGame::AppearanceType::Regular;
    SourceType sourceType = SourceType::Section;
  };

  LibraryEventDataGamePageOpen(int targetGameId, bool isInstall, const Origin& origin);
};

namespace LibraryEventDataFactory {
void CreateGamePageOpen(int targetGameId, bool isInstalled, const LibraryEventDataGamePageOpen::Origin& origin);
void CreateGamePageCTAClick();
void CreateGamePageClose();
}  // namespace LibraryEventDataFactory

namespace LibraryAnalyticsHelper {
/// A negative `sectionId` stands for the featured header.
void AddGamePageOpenEventToAnalytics(const LibraryGame& game, int sectionId, bool isInstalled);
}  // namespace LibraryAnalyticsHelper

}  // namespace zumi
