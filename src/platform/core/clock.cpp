/*
 * Keeps two separate times. Game time is the sum of clamped frame lengths, held in plain variables
 * without a lock, and moves only in BeginFrame. The clock reads the system until Set is called,
 * and from then on the stored atomics; nothing here switches it back.
 */
#include "platform/core/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace zumi {

namespace Time {
namespace {

constexpr float kLongestFrame = 1.f / 3;

float delta = 0;
double sinceStart = 0;
std::int64_t frameCount = 0;

}  // namespace

float Delta() { return delta; }
double SinceStart() { return sinceStart; }
std::int64_t FrameCount() { return frameCount; }

void BeginFrame(float seconds) {
  // A stall of 0.5 s counts as 1/3 s, and a negative length as 0.
  delta = std::clamp(seconds, 0.f, kLongestFrame);
  sinceStart += delta;
  ++frameCount;
}

}  // namespace Time

namespace Clock {
namespace {

const auto start = std::chrono::steady_clock::now();

std::atomic<bool> isSet = false;
std::atomic<std::int64_t> setMicroseconds = 0;
std::atomic<std::int64_t> advancedMicroseconds = 0;

std::tm LocalNow() {
  const std::time_t now = UnixSeconds();
  std::tm local{};
  // localtime_r need not look at the zone settings again by itself, so a changed time zone is
  // picked up here.
  tzset();
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::int64_t UnixMilliseconds() { return UnixNanoseconds() / 1'000'000; }

std::int64_t UnixNanoseconds() {
  using namespace std::chrono;
  if (isSet) return setMicroseconds * 1000;
  return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

double SecondsSinceStart() {
  if (isSet) return static_cast<double>(advancedMicroseconds) / 1e6;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int UtcOffsetSeconds() { return static_cast<int>(LocalNow().tm_gmtoff); }
int LocalYear() { return LocalNow().tm_year + 1900; }

void Set(std::int64_t unixMilliseconds) {
  // Stored before isSet, so that a thread that sees the flag also finds the time.
  setMicroseconds = unixMilliseconds * 1000;
  isSet = true;
}

void Advance(double seconds) {
  // Rounded to whole microseconds: 1/60 s adds 16667.
  const std::int64_t microseconds = std::llround(seconds * 1e6);
  setMicroseconds += microseconds;
  advancedMicroseconds += microseconds;
}

}  // namespace Clock
}  // namespace zumi
