/*
 * Collects events in a queue and sends them to the cloud service one batch at a time. Scene loads,
 * pauses, resumes and the trackers ask for a batch; the queue loads it, Send wraps it in a
 * request, and TakeReply deletes the accepted items or counts a failure. One flag covers the whole
 * trip from loading to reply, and the pause count travels with it so that a reply from before a
 * pause can be told apart.
 */
#include "cloud/analytics/analytics_manager.h"

#include <nlohmann/json.hpp>

#include "catalogue/data/library_data_manager.h"
#include "catalogue/screen/library_manager.h"
#include "cloud/account/user.h"
#include "cloud/analytics/activity_trackers.h"
#include "cloud/analytics/analytics_log.h"
#include "cloud/analytics/analytics_response.h"
#include "cloud/analytics/change_tracking_manager.h"
#include "cloud/analytics/event_data_factory.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "platform/core/log.h"
#include "platform/device/crash_reporter.h"
#include "promotions/creatives/creative_manager.h"
#include "shell/constants.h"
#include "shell/settings/app_settings.h"
#include "shell/utils/timers.h"
#include "storage/app_lifecycle_listener.h"

namespace zumi {
namespace {

constexpr char kOperation[] = "client_event";
constexpr int kFullBatch = 100;

/// The framework's own scenes are known by name, and the game's from its map.
std::optional<SceneName> CategoryOf(const std::string& scene) {
  if (scene == Constants::ScenesNames::Library) {
    // Another library type is only logged; the scene still counts as the library.
    if (const LibraryType type = LibraryManager::CurrentLibraryType(); type != LibraryType::Regular) {
      Log::Error("No case found for LibraryType[{}]", static_cast<int>(type));
    }
    return SceneName::Library;
  }
  if (scene == Constants::ScenesNames::ForParents) return SceneName::ForParents;
  if (scene == Constants::ScenesNames::CompanySplash) return SceneName::CompanySplash;
  return AppSettings::Current().extra.sceneMap.GetSceneName(scene);
}

}  // namespace

REGISTER_COMPONENT(AnalyticsManager)

void AnalyticsManager::OnCreate() {
  if (!BecomeSingleInstance(Instance)) return;
  Scenes::OnSceneLoaded.Subscribe(this, &AnalyticsManager::OnSceneLoaded);
  _queueManager.Init();
  _aliveTracker = GetNode().AddComponent<AnalyticsAliveTracker>();
  _idleTracker = GetNode().AddComponent<AnalyticsIdleTracker>();
  // Comes before the game start is queued, because it compares the time of the last event with the
  // last alive note, and a new event could move that time on.
  AddAliveEventIfNeeded();
  EventDataFactory::CreateGameStart();
  AddChangeEventsIfNeeded();
}

// Waits frame by frame until the library data is ready and the user can use the cloud. Events
// queued meanwhile stay for this first batch.
Routine AnalyticsManager::SendFirstBatch() {
  _aliveTracker->ResetTimer();
  _idleTracker->ResetTimer();
  while (!LibraryDataManager::Instance->IsReady() || !User::CanUseCloud()) co_await NextFrame();
  SendNextEventBatch(false);
}

void AnalyticsManager::OnGamePause() {
  // Queued before the batch is asked for, so that the pause event can leave with it.
  EventDataFactory::CreateGamePause();
  SendNextEventBatch(true);
}

void AnalyticsManager::OnGameResume() {
  _queueManager.LoadEventFilesNames();
  EventDataFactory::CreateGameResume();
  // Language, country and time zone can change while the app is in the background.
  AddChangeEventsIfNeeded();
  // Time spent away must not count as idle time.
  _idleTracker->ResetTimer();
  SendNextEventBatch(false);
}

// Events

bool AnalyticsManager::IsAnalyticsClientEnabled() const {
  // Both queueing and sending ask here, so a bad-version reply stops the two together.
  return AppSettings::Current().extra.useAnalytics && !IsBadClientVersion;
}

void AnalyticsManager::AddEventToBatch(const EventDataBase& eventData) {
  if (IsAnalyticsClientEnabled()) _queueManager.AddItemToQueue(eventData);
}

void AnalyticsManager::AddAliveEventIfNeeded() {
  const std::int64_t last = _queueManager.GetLastEventTimestamp();
  const std::optional<GameTimestamp> alive = AnalyticsAliveTracker::GetLastAliveSaveTime();
  // With the last event at 1000 and the note at 1180, an alive event for 1180 is added; with the
  // note at 900, none is. The game id comes from the note, since outside Android another of the
  // maker's apps may have written it. Without an earlier event or a note there is nothing to
  // compare.
  if (last > 0 && alive && last < alive->timestamp) EventDataFactory::CreateAlive(alive->gameId, alive->timestamp);
}

void AnalyticsManager::AddChangeEventsIfNeeded() { ChangeTrackingManager::AddEventsIfNeeded(); }

// Scenes

void AnalyticsManager::OnSceneLoaded(Ref<Scene> scene, LoadSceneMode mode) {
  const std::string& name = scene->Name();
  const std::optional<SceneName> category = CategoryOf(name);
  // The splash becomes the current place without an event and leaves the previous place untouched.
  // A scene without a category changes neither.
  if (category == SceneName::CompanySplash) {
    _currentSceneName = SceneName::CompanySplash;
  } else if (category) {
    SendSceneOpenEventIfNeeded(*category, name);
  }
  // The exchange clears the request, so it serves one scene load only.
  if (std::exchange(ForceSendEventToFetchCreativesOnNextSceneLoad, false)) SendEventToFetchCreatives();
  // A scene added on top of others sends no batch and leaves the scene name in crash reports as it
  // was.
  if (mode != LoadSceneMode::Single) return;
  SendNextEventBatch(false);
  CrashReporter::Current().SetUserMetadata("SceneName", name);
}

void AnalyticsManager::SendSceneOpenEventIfNeeded(const std::string& gameSceneName) {
  if (const auto category = AppSettings::Current().extra.sceneMap.GetSceneName(gameSceneName)) {
    SendSceneOpenEventIfNeeded(*category, gameSceneName);
  }
}

void AnalyticsManager::SendSceneOpenEventIfNeeded(SceneName sceneName, const std::string& gameSceneName) {
  // Two game scenes that map to the same place, opened one after the other, give one event.
  if (sceneName == _currentSceneName) return;
  SendSceneOpenEvent(sceneName, gameSceneName);
  // The inner exchange hands back the place being left. As the event is created first,
  // CurrentSceneName() still gives that old place during its creation.
  PreviousSceneName = std::exchange(_currentSceneName, sceneName);
}

void AnalyticsManager::SendSceneOpenEvent(SceneName sceneName, const std::string& gameSceneName) {
  EventDataFactory::CreateSceneOpen(sceneName, gameSceneName);
}

// Batches

int AnalyticsManager::GetNextBatchCount(bool isAboutToPauseGame) const {
  // After a failure, batches shrink to one event until one is accepted: with two failures the next
  // asks for 1, but a pause still asks for 100.
  return isAboutToPauseGame || _failuresCount <= 0 ? kFullBatch : 1;
}

void AnalyticsManager::SendNextEventBatch(bool isGameAboutToPause) {
  const bool canSend = IsAnalyticsClientEnabled() && LibraryDataManager::Instance->ShouldSendAnalyticsEvents() &&
                       _queueManager.HasItemsToSend() && User::CanUseCloud() && !_isSendingToServerInProgress;
  if (!canSend) return;
  // Set before loading, which can outlast this call, so that a second request cannot pick up the
  // same items. Send clears it for an empty batch, TakeReply for any reply.
  _isSendingToServerInProgress = true;
  _aliveTracker->ResetTimer();
  const int pauseCount = AppLifecycleListener::ApplicationPauseCounter();
  Start(_queueManager.LoadNextBatch(isGameAboutToPause, GetNextBatchCount(isGameAboutToPause), pauseCount,
                                    [this, pauseCount](auto items) { Send(std::move(items), pauseCount); }));
}

void AnalyticsManager::Send(EventQueueManager::Batch items, int pauseCount) {
  if (items.empty()) {
    _isSendingToServerInProgress = false;
    return;
  }
  Json events = Json::array();
  for (const QueueItem& item : items) events.push_back(item.CreateObject());
  Json request;
  request["client_event_data"] = {{"configGuid", _queueManager.GetConfigGuid()},
                                  {"clientTimestamp", Utils::GetTimeNow()},
                                  {"data", std::move(events)}};
  // Before the cloud client adds the account's tokens.
  if (ShouldLogAnalytics())
    Log::Info("Analytics: Sending {} batchCount[{}]\n{}", kOperation, items.size(), JsonText(request));

  // The component may be gone when the reply comes, so the reference is tested first. The items
  // are kept along with it, because they are deleted only once the service has accepted them.
  const ZumiCloudManager::Callback<AnalyticsResponse> onReply = [self = Ref(this), items = std::move(items),
                                                                 pauseCount](const AnalyticsResponse& response) {
    if (self) self->TakeReply(response, items, pauseCount);
  };
  ZumiCloudManager::Instance->SendOperation(kOperation, std::move(request), onReply, std::nullopt, true, true,
                                            /*shouldLog=*/false);
}

void AnalyticsManager::TakeReply(const AnalyticsResponse& response, const EventQueueManager::Batch& items,
                                 int pauseCount) {
  // Cleared before the pause check, as the early return would otherwise block all later batches.
  _isSendingToServerInProgress = false;
  // If the app paused in between, the reply is dropped: no items are deleted, the failure count
  // stays, and a bad-version notice is not taken over.
  if (AppLifecycleListener::ApplicationPauseCounter() != pauseCount) {
    return Log::Info("Analytics(Stopping): SendOperation: ApplicationPause Count is different. stopping process.");
  }
  if (ShouldLogAnalytics() && !response.isRefused) {
    Log::Write(response.IsResultOk() ? Log::Level::Info : Log::Level::Error,
               fmt::format("Analytics: Response {}: message[{}]\n{}", kOperation, response.message, response.text));
  }
  // Independent of the result: an accepted batch can turn analytics off and still have its items
  // deleted below.
  if (response.isBadVersion) IsBadClientVersion = true;
  if (response.IsResultOk()) {
    _failuresCount = 0;
    _queueManager.DeleteEventItems(items);
  } else {
    ++_failuresCount;
  }
}

// Promotions

void AnalyticsManager::SendEventToFetchCreatives() const {
  Json values{{"is_event_for_creative_fetching_only", "1"},
              {"scene_name_for_creative_fetching_only", EnumName(_currentSceneName)}};
  AddValuesForCreative(values);
}

void AnalyticsManager::AddValuesForCreative(Json& values) const {
  values["can_have_creative"] = EventDataBase::GetStringFromBool(CanCurrentSceneHaveCreative());
  values["local_info"] = CreativeManager::Instance->GetLocalInfoForAnalytics();
}

// Maintenance

void AnalyticsManager::DeleteAllData() {
  _queueManager.DeleteAllData();
  ChangeTrackingManager::DeleteAllData();
}

std::string AnalyticsManager::GetLog() const { return _queueManager.GetLog() + "\n" + ChangeTrackingManager::GetLog(); }

}  // namespace zumi
