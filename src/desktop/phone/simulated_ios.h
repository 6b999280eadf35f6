#pragma once

#include "desktop/phone/device_folder.h"
#include "desktop/phone/launcher.h"
#include "desktop/phone/sealed_store.h"
#include "platform/device/ios_companion.h"

namespace zumi {

/// The iOS companion over the device folder, which stands for "/var/mobile" while this lives.
class SimulatedIos : public IosCompanion {
 public:
  SimulatedIos(DeviceFolder device, Launcher& launcher);
  ~SimulatedIos() override { Files::UnmountAll(); }

  /// What iOS calls a path inside the device folder.
  static std::string DevicePath(const std::string& inside) { return "/var/mobile/" + inside; }

  std::string GetAppGroupSharedFolder() const override;

  // iOS answers a keychain that cannot be read now as it answers one that holds nothing.
  std::string GetKeychainString(const std::string& key) const override;
  bool SetKeychainString(const std::string& key, const std::string& value) override {
    return !!_keychain.Set(key, value);
  }
  bool RemoveKeychain(const std::string& key) override { return *_keychain.Delete(key); }

  std::string GetCountryCode() const override;
  std::string GetCultureInfo() const override;

  void RateApp(const std::string& fallbackRateUrl) override { OpenUrl(fallbackRateUrl); }
  void OpenGameWithInfo(const std::string& urlScheme, const std::string& itunesLink) override {
    OpenUrl(IsGameInstalled(urlScheme) ? urlScheme + "://" : itunesLink);
  }
  void OpenUrl(const std::string& url) override { _launcher.TryOpenLink(url); }
  bool IsGameInstalled(const std::string& urlScheme) const override {
    return _device.FindByScheme(urlScheme).has_value();
  }
  void ContactUs() override;
  void OpenAppInStore(int appId) override;

 private:
  DeviceFolder _device;
  SealedStore _keychain;
  Launcher& _launcher;
};

}  // namespace zumi
