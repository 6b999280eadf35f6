/*
 * Runs a caller's action after a delay, on the next frame, after the end of the frame or once a
 * condition holds. The functions named Sequence build a routine, and those that take a host start
 * the same routine on it. The plain waits go through one coroutine, while the condition has its
 * own polling loop. Two clock helpers stand beside them.
 */
#include "shell/utils/timers.h"

#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace zumi::Utils {
namespace {

constexpr float kShortestCheckInterval = 0.1f;

// Takes both arguments by value, since the coroutine outlives the call that made it. An empty
// action is allowed: the routine then just waits and ends.
Routine After(Wait wait, Action action) {
  co_await std::move(wait);
  if (action) action();
}

}  // namespace

Routine SetTimerSequence(float duration, Action action) { return After(Seconds(duration), std::move(action)); }
Routine ExecuteNextFrameSequence(Action action) { return After(NextFrame(), std::move(action)); }
Routine ExecuteAfterEndOfFrameSequence(Action action) { return After(EndOfFrame(), std::move(action)); }

Routine ExecuteOnConditionSequence(std::function<bool()> condition, Action action, float checkInterval,
                                   float maxWaitTime, Action onMaxWaitTimeReached) {
  if (checkInterval < kShortestCheckInterval) {
    Log::Error("checkInterval can't be below 0.1f!");
    checkInterval = kShortestCheckInterval;
  }
  // The time-out counts the intervals as they add up in single precision, not the clock: thirty tenths of a second
  // fall just short of 3, so a time-out of 3 s at 0.1 s takes a 31st test.
  float waited = 0;
  // The first test comes before any wait, so a condition that already holds runs the action
  // without a delay.
  while (!condition()) {
    co_await Seconds(checkInterval);
    waited += checkInterval;
    // With a limit of 0 or less the polling has no end of its own.
    if (maxWaitTime > 0 && waited >= maxWaitTime) {
      if (onMaxWaitTimeReached) onMaxWaitTimeReached();
      co_return;
    }
  }
  if (action) action();
}

RoutineHandle SetTimer(Ref<Component> host, float duration, Action action) {
  return host->Start(SetTimerSequence(duration, std::move(action)));
}

RoutineHandle ExecuteNextFrame(Ref<Component> host, Action action) {
  return host->Start(ExecuteNextFrameSequence(std::move(action)));
}

RoutineHandle ExecuteAfterEndOfFrame(Ref<Component> host, Action action) {
  return host->Start(ExecuteAfterEndOfFrameSequence(std::move(action)));
}

RoutineHandle ExecuteOnCondition(Ref<Component> host, std::function<bool()> condition, Action action,
                                 float checkInterval, float maxWaitTime, Action onMaxWaitTimeReached) {
  return host->Start(ExecuteOnConditionSequence(std::move(condition), std::move(action), checkInterval, maxWaitTime,
                                                std::move(onMaxWaitTimeReached)));
}

std::int64_t GetTimeNow() { return Clock::UnixMilliseconds(); }

std::string GetLocalTimeZoneDSTOffset() {
  // An offset of -12600 s gives -210 minutes, so the sign is "-" and 210 splits into 3 and 30:
  // "-03:30".
  const int minutes = Clock::UtcOffsetSeconds() / 60;
  const char* sign = minutes < 0 ? "-" : minutes >= 60 ? "+" : "";
  return fmt::format("{}{:02}:{:02}", sign, std::abs(minutes) / 60, std::abs(minutes) % 60);
}

}  // namespace zumi::Utils
