#pragma once

#include <string>

/// The device's own language and country, as they are reported to the cloud service. The language chosen in the app is
/// `LocalizationManager`'s.
namespace zumi::LocalizationInfo {

struct Codes {
  std::string languageCode;  ///< ISO 639-1.
  std::string countryCode;   ///< ISO 3166.
};

/// Asks the device once each time the app is in the foreground. Never fails.
Codes GetLanguageCodeAndCountryCode();
/// Forgets the answer, because the device's language may have been changed meanwhile.
void OnGameResume();

}  // namespace zumi::LocalizationInfo
