#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/device/device_locale.h"
#include "platform/device/facility.h"

namespace zumi {

enum class Platform { Android, IOS, Editor };
enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// What every kind of phone tells an app and does for it. The app asks through `Application`.
class Device : public Facility<Device> {
 public:
  struct Facts {
    Platform platform = Platform::Android;
    std::string identifier;
    std::string productName;
    std::string persistentDataPath;
    std::string launchUrl;
    std::string model;
    std::string name;
    std::string operatingSystem;
    Locale locale{"en", "US"};
    Reachability reachability = Reachability::ViaLocalAreaNetwork;
  };

  virtual const Facts& GetFacts() const = 0;
  virtual bool OpenUrl(const std::string& url) = 0;
};

/// The running app and the device it runs on.
namespace Application {

/// Fixed for the run.
Platform GetPlatform();
inline bool IsAndroid() { return GetPlatform() == Platform::Android; }
inline bool IsIOS() { return GetPlatform() == Platform::IOS; }
inline bool IsEditor() { return GetPlatform() == Platform::Editor; }

/// The package id, or on iOS the bundle identifier.
const std::string& Identifier();
const std::string& ProductName();
/// The app's private folder, without a final "/". It is a path of the device: reach it through `Files`.
const std::string& PersistentDataPath();

const std::string& DeviceModel();
const std::string& DeviceName();
/// Its name and version.
const std::string& OperatingSystem();
SystemLanguage GetSystemLanguage();
Reachability InternetReachability();

/// Opens a web page, or the app that handles the URL's scheme. A URL that nothing handles is logged, and gives false.
bool OpenUrl(const std::string& url);

/// The link that started the app, or empty text.
const std::string& LaunchUrl();
/// A link has opened the app while it was running.
Event<const std::string&>& OnDeepLink();
Event<>& OnLowMemory();

}  // namespace Application
}  // namespace zumi
