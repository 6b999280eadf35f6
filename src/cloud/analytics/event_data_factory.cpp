/*
 * Builds the framework's events and passes each through Report, which stamps the header and gives
 * the event to the analytics manager. A small type per kind fills the list of texts in its
 * constructor, and the order of the Add arguments is the order in the sent array, so it must stay
 * as it is. The header comes last, because taking an id moves the stored counter on. The debugging
 * clock is shared by all events and has no lock, which is one reason to stay on the main thread.
 */
#include "cloud/analytics/event_data_factory.h"

#include "cloud/analytics/analytics_manager.h"
#include "cloud/analytics/change_tracking_manager.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "platform/core/hashes.h"
#include "platform/device/application.h"
#include "shell/settings/app_settings.h"
#include "shell/utils/store_links.h"
#include "shell/utils/timers.h"

namespace zumi {
namespace {

template <EventType kind>
struct EventWithoutData : EventDataBase {
  // Add is not called, so the list is never created and the request object has no "data" key.
  EventWithoutData() : EventDataBase(kind) {}
};
using EventDataGameStart = EventWithoutData<EventType::GameStart>;
using EventDataGameResume = EventWithoutData<EventType::GameResume>;
using EventDataGamePause = EventWithoutData<EventType::GamePause>;
using EventDataIdleStarted = EventWithoutData<EventType::IdleStarted>;
using EventDataIdleEnded = EventWithoutData<EventType::IdleEnded>;

template <EventType kind>
struct EventWithItems : EventDataBase {
  // The caller's list is taken over as it is, nulls included. Even an empty one counts as a list
  // and is sent as an empty array.
  explicit EventWithItems(std::vector<Item> items) : EventDataBase(kind, std::move(items)) {}
};
using EventDataUserInteraction = EventWithItems<EventType::UserInteraction>;
using EventDataGameEvent = EventWithItems<EventType::GameEvent>;

template <EventType kind>
struct EventDataParentalGateBase : EventDataBase {
  // The gate goes as its name, such as "Math". Given directly to Add, the enumeration would go as
  // its number, "2".
  explicit EventDataParentalGateBase(ParentalGateType gateType) : EventDataBase(kind) { Add(EnumName(gateType)); }
};
using EventDataParentalGateOpened = EventDataParentalGateBase<EventType::ParentalGateOpened>;
using EventDataParentalGateClosed = EventDataParentalGateBase<EventType::ParentalGateClosed>;
using EventDataParentalGateFailed = EventDataParentalGateBase<EventType::ParentalGateFailed>;
using EventDataParentalGateSucceeded = EventDataParentalGateBase<EventType::ParentalGateSucceeded>;

template <EventType kind>
struct EventDataDownloadBase : EventDataBase {
  explicit EventDataDownloadBase(const GameInfo& build) : EventDataBase(kind) {
    Add(build.buildNumber, build.zumicoreVersion);
  }
};
using EventDataDownloadInstall = EventDataDownloadBase<EventType::DownloadInstall>;
using EventDataDownloadUpdate = EventDataDownloadBase<EventType::DownloadUpdate>;

struct EventDataDeviceNew : EventDataBase {
  EventDataDeviceNew(const std::string& model, const DeviceInfo& device, PlatformType platform,
                     const std::string& identifierForVendor, bool isSimulator)
      : EventDataBase(EventType::DeviceNew) {
    // The second Add appends to the list that the first one created, so the event has one flat
    // list of eight items. The simulator flag goes as "1" or "0", and the language is the sixth
    // item.
    Add(model, device.system, platform, identifierForVendor, isSimulator);
    Add(device.language, device.country, device.timezone);
  }
};

struct EventDataDeviceModified : EventDataBase {
  explicit EventDataDeviceModified(const DeviceInfo& device) : EventDataBase(EventType::DeviceModified) {
    // All four texts go each time, without a mark on the one that changed.
    Add(device.system, device.language, device.country, device.timezone);
  }
};

struct EventDataSceneOpen : EventDataBase {
  EventDataSceneOpen(SceneName scene, const std::string& gameSceneName) : EventDataBase(EventType::SceneOpen) {
    Add(scene, gameSceneName);
  }
};

struct EventDataAlive : EventDataBase {
  EventDataAlive(int targetGameId, std::int64_t targetTimestamp) : EventDataBase(EventType::Alive) {
    // These name the game that was running and its time. The header still holds the id of the app
    // that reports and the time of the report, so the two must not be mixed up.
    Add(targetGameId, targetTimestamp);
  }
};

/// Holds the last timestamp given out, while batch debugging is on.
std::optional<std::int64_t> timeDebuggingMode;

}  // namespace

namespace EventDataFactory {

void AddBaseData(EventDataBase& eventData) {
  const GameSettings& settings = AppSettings::Current().main;
  // The counter is already stored one higher when this returns, so calling AddBaseData twice on
  // one event would leave a gap in the numbers.
  eventData.id = AnalyticsManager::Instance->QueueManager().GetNextEventID();
  eventData.gameId = settings.gameId;
  eventData.zumicoreVersion = ZumiCloudManager::ZUMICORE_VERSION;
  eventData.buildNumber = settings.bundleVersionCode;
  // The increment comes first: when debugging starts at 5000, the next events get 5001 and 5002,
  // so events made within one millisecond still differ in time.
  eventData.timestamp = timeDebuggingMode ? ++*timeDebuggingMode : Utils::GetTimeNow();
}

void Report(EventDataBase&& eventData) {
  // The header must be complete before the event is handed on, since the queue names the file by
  // the id and stores the timestamp in its text. The event types here add no fields of their own,
  // so a reference to the base carries everything.
  AddBaseData(eventData);
  AnalyticsManager::Instance->AddEventToBatch(eventData);
}

void CreateGameStart() { Report(EventDataGameStart()); }
void CreateGameResume() { Report(EventDataGameResume()); }
void CreateGamePause() { Report(EventDataGamePause()); }
void CreateIdleStarted() { Report(EventDataIdleStarted()); }
void CreateIdleEnded() { Report(EventDataIdleEnded()); }
void CreateAlive(int gameId, std::int64_t timestamp) { Report(EventDataAlive(gameId, timestamp)); }

void CreateSceneOpen(SceneName sceneName, const std::string& gameSceneName) {
  Report(EventDataSceneOpen(sceneName, gameSceneName));
}

void CreateDeviceNew() {
  const bool isSimulator = Application::IsEditor();
  // Made up each time, so that it tells nothing about the device.
  const std::string identifierForVendor = (isSimulator ? "Editor_" : "GUID_") + Hashes::NewGuid();
  // The device is read at the moment of the report. The model, platform and simulator flag are
  // sent only here, and a later DeviceModified does not repeat them.
  Report(EventDataDeviceNew(Application::DeviceModel(), DeviceInfo::CreateSynced(),
                            Utils::GetPlatformTypeForAnalytics(), identifierForVendor, isSimulator));
}

void CreateDeviceModified() { Report(EventDataDeviceModified(DeviceInfo::CreateSynced())); }
void CreateDownloadInstall() { Report(EventDataDownloadInstall(GameInfo::CreateSynced())); }
void CreateDownloadUpdate() { Report(EventDataDownloadUpdate(GameInfo::CreateSynced())); }

void CreateParentalGateOpened(ParentalGateType gateType) { Report(EventDataParentalGateOpened(gateType)); }
void CreateParentalGateClosed(ParentalGateType gateType) { Report(EventDataParentalGateClosed(gateType)); }
void CreateParentalGateFailed(ParentalGateType gateType) { Report(EventDataParentalGateFailed(gateType)); }
void CreateParentalGateSucceeded(ParentalGateType gateType) { Report(EventDataParentalGateSucceeded(gateType)); }

void CreateUserInteraction(std::vector<EventDataBase::Item> items) {
  Report(EventDataUserInteraction(std::move(items)));
}
void CreateGameEvent(std::vector<EventDataBase::Item> items) { Report(EventDataGameEvent(std::move(items))); }

// Calling this again while the mode is on sets the clock back to the present time, which may be
// lower than a timestamp already given out if many events were made.
void StartBatchDebuggingMode() { timeDebuggingMode = Utils::GetTimeNow(); }
void StopBatchDebuggingMode() { timeDebuggingMode.reset(); }

}  // namespace EventDataFactory
}  // namespace zumi
