#pragma once

#include "platform/core/log.h"
#include "platform/device/application.h"

namespace zumi::Utils {

using Application::IsAndroid;
using Application::IsEditor;
using Application::IsIOS;
inline bool IsAndroidBuild() { return IsAndroid(); }
inline bool IsStandaloneBuild() { return false; }

/// These write a value's text form as it is. Any thread may call them.
template <class Message>
void SystemLog(const Message& message) {
  Log::Info("{}", message);
}
template <class Message>
void SystemLogError(const Message& message) {
  Log::Error("{}", message);
}

void SetMainThreadID();
bool IsMainThread();

}  // namespace zumi::Utils
