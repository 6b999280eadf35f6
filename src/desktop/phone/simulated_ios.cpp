#include "desktop/phone/simulated_ios.h"

#include <fmt/format.h>

#include "platform/device/application.h"
#include "platform/device/facility.h"
#include "platform/device/native_messages.h"

namespace zumi {
namespace {

constexpr const char* kAppGroupFolder = "app-group";

}  // namespace

SimulatedIos::SimulatedIos(DeviceFolder device, Launcher& launcher)
    : _device(std::move(device)), _keychain(_device.Root() / "keychain"), _launcher(launcher) {
  // On iOS "/var" is a link to "/private/var", and an app's working folder is the root.
  for (const char* prefix : {"var/mobile/", "/var/mobile/", "/private/var/mobile/"})
    Files::Mount(prefix, _device.Root());
  // A folder that cannot be made fails each write into it, and each of those tells.
  Files::CreateFolder(DevicePath(kAppGroupFolder));
}

std::string SimulatedIos::GetKeychainString(const std::string& key) const {
  const Files::Result<std::optional<std::string>> value = _keychain.Get(key);
  if (!value) throw DeviceError(value.error);
  return value->value_or("");
}

std::string SimulatedIos::GetAppGroupSharedFolder() const {
  return "file:///private" + DevicePath(kAppGroupFolder) + "/";
}

std::string SimulatedIos::GetCountryCode() const { return Device::Current().GetFacts().locale.country; }

std::string SimulatedIos::GetCultureInfo() const {
  const Locale& locale = Device::Current().GetFacts().locale;
  return locale.country.empty() ? locale.language : locale.language + "-" + locale.country;
}

void SimulatedIos::ContactUs() { _launcher.ShowDialog({"Contact us", "This phone has no mail app.", "OK", "Cancel"}); }

void SimulatedIos::OpenAppInStore(int appId) {
  _launcher.ShowDialog({"Store", fmt::format("The product sheet of app {} would open here.", appId), "OK", "Cancel"});
  NativeMessages::Send(NativeMessages::kAppstoreClosed, "");
}

}  // namespace zumi
