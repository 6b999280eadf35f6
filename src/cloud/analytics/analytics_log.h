#pragma once

#include "platform/device/application.h"
#include "platform/device/preferences.h"

namespace zumi {

constexpr char EDITOR_LOG_ANALYTICS_EVENTS_KEY[] = "ZumiCore_Editor_LogAnalyticsEvents";

/// Whether every event and batch is logged. Never on a device.
inline bool ShouldLogAnalytics() {
  return Application::IsEditor() && Preferences::GetInt(EDITOR_LOG_ANALYTICS_EVENTS_KEY, 0) == 1;
}

}  // namespace zumi
