#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cloud/analytics/event_data.h"
#include "platform/scene/routine.h"

namespace zumi {

/// A waiting event, as the name and text of its file.
struct QueueItem {
  /// An empty object for a text that is none.
  Json CreateObject() const;

  std::string fileName;
  std::string dataString;
};

/// Keeps each event in a file of its own until the service has accepted it. Main thread only: its jobs on worker
/// threads get copies of all they need, so they may outlive it.
class EventQueueManager {
 public:
  using Batch = std::vector<QueueItem>;

  struct Keys {
    static constexpr char BASE_DIRECTORY[] = "ZumiCore_Analytics_1/";
    static constexpr char GLOBAL_STATE[] = "ZumiCore_Analytics_1/State_Global";
    static constexpr char GAME_STATE_PREFIX[] = "ZumiCore_Analytics_1/State_Game_";
    static constexpr char LAST_EVENT_TIME[] = "ZumiCore_Analytics_1/LastEventTime";
  };

  /// While this many files are listed, new events are dropped.
  static constexpr std::size_t kMostListedFiles = 10000;

  void Init();
  /// Lists the waiting files. Events queued afterwards go out from memory, until the next listing.
  void LoadEventFilesNames();

  /// Takes the next number, and stores the counter.
  int GetNextEventID();
  void AddItemToQueue(const EventDataBase& eventData);

  bool HasItemsToSend() const { return !_eventfilesNames.empty() || !_queueItems.empty(); }
  const std::string& GetConfigGuid() const { return _globalState.configGuid; }
  /// As stored, so at start-up that of an earlier run; 0 when there is none.
  std::int64_t GetLastEventTimestamp() const;

  /// Hands `useItems` the oldest events, exactly once. It gets none if the app pauses or resumes while they are read.
  Routine LoadNextBatch(bool shouldLoadEventsOnMainThread, int maxEvents, int applicationPauseCount,
                        std::function<void(Batch)> useItems);
  void DeleteEventItems(const Batch& items);

  /// Starts afresh, under a new configuration GUID.
  void DeleteAllData();
  std::string GetLog() const;

 private:
  struct QueueGlobalState {
    std::string configGuid;

    DESCRIBE_RECORD(QueueGlobalState, (), configGuid)
  };

  struct QueueGameState {
    int nextEventId = 1;

    DESCRIBE_RECORD(QueueGameState, (), nextEventId)
  };

  void LoadState();
  void SkipWaitingNumbers();
  void SaveGameState() const;
  void AddItemImplement(const EventDataBase& eventData);
  void UpdateLastEventTime(std::int64_t eventTime, bool forceMainThread);

  QueueGlobalState _globalState;
  QueueGameState _gameState;
  std::string _baseFolder;
  std::string _itemsFolder;
  std::int64_t _lastEventUpdateTime = 0;
  std::vector<std::string> _eventfilesNames;  ///< Oldest first.
  Batch _queueItems;                          ///< This run's events.
};

}  // namespace zumi
