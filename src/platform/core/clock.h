#pragma once

#include <cstdint>

namespace zumi {

/// Game time, which advances only with frames and so stands still while the app is paused. Main thread only.
namespace Time {

/// Seconds that the current frame covers.
float Delta();
double SinceStart();
std::int64_t FrameCount();

/// Called by the frame loop. A frame covers at most a third of a second.
void BeginFrame(float seconds);

}  // namespace Time

/// Real time, which also passes while the app is paused. Any thread may read it.
namespace Clock {

std::int64_t UnixMilliseconds();
/// The same at the finest grain the system keeps.
std::int64_t UnixNanoseconds();
inline std::int64_t UnixSeconds() { return UnixMilliseconds() / 1000; }
double SecondsSinceStart();

/// The local time zone's distance from UTC now, daylight saving included.
int UtcOffsetSeconds();
int LocalYear();

/// Detaches the clock from the system's: it shows `unixMilliseconds` and moves only by `Advance`.
void Set(std::int64_t unixMilliseconds);
/// Moves a clock that was set; does nothing to the system's.
void Advance(double seconds);

}  // namespace Clock
}  // namespace zumi
