/*
 * Answers from the current device's facts, looked up anew on each call, and holds the app-wide
 * events.
 */
#include "platform/device/application.h"

namespace zumi::Application {
namespace {

// Without a device the getters still answer, with the defaults of `Facts`: Android, American
// English and empty texts. These are static because callers get references into them.
const Device::Facts& Facts() {
  static const Device::Facts kWithoutDevice;
  return Device::IsAvailable() ? Device::Current().GetFacts() : kWithoutDevice;
}

}  // namespace

Platform GetPlatform() { return Facts().platform; }
const std::string& Identifier() { return Facts().identifier; }
const std::string& ProductName() { return Facts().productName; }
const std::string& PersistentDataPath() { return Facts().persistentDataPath; }
const std::string& DeviceModel() { return Facts().model; }
const std::string& DeviceName() { return Facts().name; }
const std::string& OperatingSystem() { return Facts().operatingSystem; }
SystemLanguage GetSystemLanguage() { return Facts().locale.ToSystemLanguage(); }
Reachability InternetReachability() { return Facts().reachability; }
const std::string& LaunchUrl() { return Facts().launchUrl; }

// Unlike the getters this has no fallback: without a device, `Current` throws `DeviceError`.
bool OpenUrl(const std::string& url) { return Device::Current().OpenUrl(url); }

Event<const std::string&>& OnDeepLink() {
  static Event<const std::string&> event;
  return event;
}

Event<>& OnLowMemory() {
  static Event<> event;
  return event;
}

}  // namespace zumi::Application
