#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace zumi::Utils {

using Action = std::function<void()>;

// Each of these runs an action later, unless `host` is destroyed or deactivated first.

RoutineHandle SetTimer(Ref<Component> host, float duration, Action action);
RoutineHandle ExecuteNextFrame(Ref<Component> host, Action action);
RoutineHandle ExecuteAfterEndOfFrame(Ref<Component> host, Action action);
/// Tests `condition` at once and then every `checkInterval` seconds, 0.1 at least. When the intervals add up to a
/// `maxWaitTime` above 0, it gives up without a last test.
RoutineHandle ExecuteOnCondition(Ref<Component> host, std::function<bool()> condition, Action action,
                                 float checkInterval = 0.1f, float maxWaitTime = 0, Action onMaxWaitTimeReached = {});

// The same, not yet started.

Routine SetTimerSequence(float duration, Action action);
Routine ExecuteNextFrameSequence(Action action);
Routine ExecuteAfterEndOfFrameSequence(Action action);
Routine ExecuteOnConditionSequence(std::function<bool()> condition, Action action, float checkInterval,
                                   float maxWaitTime, Action onMaxWaitTimeReached);

/// Unix milliseconds.
std::int64_t GetTimeNow();
/// As "+02:00", "-03:30" or "00:00".
std::string GetLocalTimeZoneDSTOffset();

}  // namespace zumi::Utils
