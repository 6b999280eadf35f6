/*
 * Two components watch the running app for analytics. The first is a coroutine loop that stores
 * the game id with the current time in a small file, which a later start reads back. The second
 * compares the time of the last press with a limit on each update and queues an event when the
 * answer changes.
 */
#include "cloud/analytics/activity_trackers.h"

#include "cloud/analytics/analytics_files.h"
#include "cloud/analytics/analytics_log.h"
#include "cloud/analytics/analytics_manager.h"
#include "cloud/analytics/event_data_factory.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/ui/input.h"
#include "shell/settings/app_settings.h"
#include "shell/utils/timers.h"

namespace zumi {

REGISTER_COMPONENT(AnalyticsAliveTracker)
REGISTER_COMPONENT(AnalyticsIdleTracker)

void AnalyticsAliveTracker::ResetTimer() {
  if (!AnalyticsManager::Instance->IsAnalyticsClientEnabled()) return;
  // Stopping the old loop keeps a single one running, so a note is written only after 180 seconds
  // without another reset.
  _tracking.Stop();
  _tracking = Start(TrackAlive());
}

Routine AnalyticsAliveTracker::TrackAlive() {
  while (true) {
    co_await Seconds(kSecondsBetweenNotes);
    SaveCurrentTime();
  }
}

void AnalyticsAliveTracker::SaveCurrentTime() {
  const std::string text = ToJson(GameTimestamp{AppSettings::Current().main.gameId, Utils::GetTimeNow()});
  if (ShouldLogAnalytics()) Log::Info("Analytics: Adding alive tracking data[{}]", text);
  AnalyticsFiles::SaveInBackground(KEY, text);
}

std::optional<GameTimestamp> AnalyticsAliveTracker::GetLastAliveSaveTime() {
  return AnalyticsFiles::TryLoadRecord<GameTimestamp>(KEY);
}

void AnalyticsIdleTracker::ResetTimer() {
  _lastInputTime = Time::SinceStart();
  _isIdle = false;
}

void AnalyticsIdleTracker::OnUpdate() {
  if (Input::WasPointerPressed()) _lastInputTime = Time::SinceStart();
  const bool isIdle = Time::SinceStart() - _lastInputTime > IDLE_TIME;
  // Goes on only when the state flips. With the last press at 10 s, the first update past 70 s
  // reports the start, and the next press brings the difference back to 0 and reports the end.
  if (std::exchange(_isIdle, isIdle) == isIdle) return;
  isIdle ? EventDataFactory::CreateIdleStarted() : EventDataFactory::CreateIdleEnded();
  AnalyticsManager::Instance->SendNextEventBatch(false);
}

}  // namespace zumi
