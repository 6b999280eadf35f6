/*
 * Builds the events of single features and sends them through the shared Report, which adds the
 * header. Each constructor adds the action first, as its number, and then the values that belong
 * to it. Reordering the actions in the header's enumerations would therefore change what is sent.
 */
#include "cloud/analytics/feature_events.h"

#include "cloud/analytics/event_data_factory.h"

namespace zumi {
namespace {

using EventDataFactory::Report;

struct RateUsEventData : EventDataBase {
  RateUsEventData(RateUsEventType rateUsEventType, const Item& extraData) : EventDataBase(EventType::RateUs) {
    // Without extra data the second item is null, not left out: a CloseClick gives "3" and null.
    Add(rateUsEventType, extraData);
  }
};

struct SnapshotEventData : EventDataBase {
  explicit SnapshotEventData(SnapshotEventType snapshotEventType) : EventDataBase(EventType::Snapshot) {
    // Runs before the body of a derived constructor, which keeps the action in first place
    // whatever is added later.
    Add(snapshotEventType);
  }
};

struct SnapshotEventDataSaveScreenshotClick : SnapshotEventData {
  SnapshotEventDataSaveScreenshotClick() : SnapshotEventData(SnapshotEventType::SaveScreenshotClick) {}
};

struct SnapshotEventDataBannerClick : SnapshotEventData {
  SnapshotEventDataBannerClick(int targetGameId, int position, bool isInstalled)
      : SnapshotEventData(SnapshotEventType::BannerClick) {
    // Appends to the base's list: a click on game 12 at position 3, already installed, gives "2",
    // "12", "3", "1".
    Add(targetGameId, position, isInstalled);
  }
};

struct GameContentEventData : EventDataBase {
  GameContentEventData(GameContentEventType gameContentEventType, int contentId, int position)
      : EventDataBase(EventType::GameContent) {
    // A GamePlayClick on content 40 at position 1 gives "2", "40", "1".
    Add(gameContentEventType, contentId, position);
  }
};

struct GameUpdateEventData : EventDataBase {
  explicit GameUpdateEventData(GameUpdateEventType gameUpdateEventType) : EventDataBase(EventType::Feature_GameUpdate) {
    // The action is the whole list, so a CTAButtonClick gives just "3".
    Add(gameUpdateEventType);
  }
};

}  // namespace

void RateUsEventDataFactory::Create(RateUsEventType rateUsEventType, const std::optional<std::string>& extraData) {
  Report(RateUsEventData(rateUsEventType, extraData));
}

void SnapshotEventDataFactory::CreateSaveScreenshotClick() { Report(SnapshotEventDataSaveScreenshotClick()); }

void SnapshotEventDataFactory::CreateBannerClick(int targetGameId, int position, bool isInstalled) {
  Report(SnapshotEventDataBannerClick(targetGameId, position, isInstalled));
}

void GameContentEventDataFactory::Create(GameContentEventType gameContentEventType, int contentId, int position) {
  Report(GameContentEventData(gameContentEventType, contentId, position));
}

void GameUpdateEventDataFactory::Create(GameUpdateEventType gameUpdateEventType) {
  Report(GameUpdateEventData(gameUpdateEventType));
}

}  // namespace zumi
