#pragma once

#include <cstdint>
#include <optional>

#include "platform/scene/component.h"

namespace zumi {

struct GameTimestamp {
  int gameId = 0;
  std::int64_t timestamp = 0;

  DESCRIBE_RECORD(GameTimestamp, (), gameId, timestamp)
};

/// Notes now and then that the app still runs, so that the next run can tell how long this one outlasted its events.
class AnalyticsAliveTracker : public Component {
 public:
  static constexpr char KEY[] = "ZumiCore_Analytics_AliveTracker";
  static constexpr double kSecondsBetweenNotes = 180;

  /// Does nothing while analytics is disabled.
  void ResetTimer();
  static std::optional<GameTimestamp> GetLastAliveSaveTime();

 private:
  Routine TrackAlive();
  static void SaveCurrentTime();

  RoutineHandle _tracking;

  DESCRIBE(AnalyticsAliveTracker, Component)
};

/// Reports a minute without a press, and the press that ends it.
class AnalyticsIdleTracker : public Component {
 public:
  static constexpr double IDLE_TIME = 60;

  void ResetTimer();

 private:
  void OnUpdate() override;

  double _lastInputTime = 0;
  bool _isIdle = false;

  DESCRIBE(AnalyticsIdleTracker, Component)
};

}  // namespace zumi
