#pragma once

#include <string>

#include "cloud/analytics/event_queue_manager.h"
#include "platform/scene/component.h"
#include "platform/scene/scenes.h"
#include "shell/settings/scene_map.h"

namespace zumi {

class AnalyticsAliveTracker;
class AnalyticsResponse;
class AnalyticsIdleTracker;

/// Queues usage events, follows which kind of place is on screen, and sends the events to the service in batches.
class AnalyticsManager : public Component {
 public:
  static inline Ref<AnalyticsManager> Instance;

  bool IsAnalyticsClientEnabled() const;
  EventQueueManager& QueueManager() { return _queueManager; }
  /// Drops the event while analytics is disabled.
  void AddEventToBatch(const EventDataBase& eventData);

  /// Does nothing while a batch is under way or sending is not allowed, and is not made up for later. For a pause, the
  /// request has left by the time this returns.
  void SendNextEventBatch(bool isGameAboutToPause);
  int GetNextBatchCount(bool isAboutToPauseGame) const;

  void OnGamePause();
  void OnGameResume();
  void AddChangeEventsIfNeeded();

  SceneName CurrentSceneName() const { return _currentSceneName; }
  /// For a scene that comes into view without being loaded. One that the scene map does not have is ignored.
  void SendSceneOpenEventIfNeeded(const std::string& gameSceneName);
  void SendSceneOpenEventIfNeeded(SceneName sceneName, const std::string& gameSceneName);
  /// Only reports it: the current and the previous place stay as they are.
  void SendSceneOpenEvent(SceneName sceneName, const std::string& gameSceneName);

  /// Gathers what the service would need to choose promotions. No request carries that yet.
  void SendEventToFetchCreatives() const;
  void AddValuesForCreative(Json& values) const;
  bool CanCurrentSceneHaveCreative() const { return CanHaveCreative(_currentSceneName); }

  void DeleteAllData();
  std::string GetLog() const;

  SceneName PreviousSceneName = SceneName::None;
  bool ForceSendEventToFetchCreativesOnNextSceneLoad = false;
  /// The service has turned analytics off for the rest of the run.
  bool IsBadClientVersion = false;

 private:
  void OnCreate() override;
  void OnStart() override { Start(SendFirstBatch()); }

  void AddAliveEventIfNeeded();
  Routine SendFirstBatch();
  void OnSceneLoaded(Ref<Scene> scene, LoadSceneMode mode);
  void Send(EventQueueManager::Batch items, int pauseCount);
  void TakeReply(const AnalyticsResponse& response, const EventQueueManager::Batch& items, int pauseCount);

  SceneName _currentSceneName = SceneName::None;
  EventQueueManager _queueManager;
  Ref<AnalyticsAliveTracker> _aliveTracker;
  Ref<AnalyticsIdleTracker> _idleTracker;
  bool _isSendingToServerInProgress = false;
  int _failuresCount = 0;  ///< Since the last batch that was accepted.

  DESCRIBE(AnalyticsManager, Component)
};

}  // namespace zumi
