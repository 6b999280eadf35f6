#pragma once

#include "platform/core/clock.h"
#include "platform/scene/routine.h"

namespace zumi {

/// Waits until a message from the native companion has set `hasArrived`, or has not come for five seconds.
inline Routine WaitForCompanion(const bool* hasArrived) {
  constexpr double kPatienceSeconds = 5;
  const double deadline = Time::SinceStart() + kPatienceSeconds;
  while (!*hasArrived && Time::SinceStart() < deadline) co_await NextFrame();
}

}  // namespace zumi
