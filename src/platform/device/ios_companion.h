#pragma once

#include <string>

#include "platform/device/facility.h"

namespace zumi {

/// The maker's native layer on iOS. The framework calls it through `IOSZumiAPI` and `NativeAppstore`.
class IosCompanion : public Facility<IosCompanion> {
 public:
  /// A file URL.
  virtual std::string GetAppGroupSharedFolder() const = 0;

  /// Empty text for a key that holds nothing; throws `DeviceError` where the keychain cannot be read now, for it may
  /// well be whole.
  virtual std::string GetKeychainString(const std::string& key) const = 0;
  virtual bool SetKeychainString(const std::string& key, const std::string& value) = 0;
  virtual bool RemoveKeychain(const std::string& key) = 0;

  virtual std::string GetCountryCode() const = 0;
  /// Such as "he-IL".
  virtual std::string GetCultureInfo() const = 0;

  /// Asks for a rating, or opens the URL when that cannot be shown.
  virtual void RateApp(const std::string& fallbackRateUrl) = 0;
  /// Opens the installed game, or else its store page.
  virtual void OpenGameWithInfo(const std::string& urlScheme, const std::string& itunesLink) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual bool IsGameInstalled(const std::string& urlScheme) const = 0;
  virtual void ContactUs() = 0;
  /// The store's product sheet. Its closing is told by `NativeMessages::kAppstoreClosed`.
  virtual void OpenAppInStore(int appId) = 0;
};

}  // namespace zumi
