#pragma once

#include <string>

namespace zumi {

/// The maker's native operations on iOS. Anywhere else each is only logged, and gives false or empty text.
namespace IOSZumiAPI {

inline bool SuppressPlatformError = false;

/// From its "var/" on, and without a final "/".
std::string GetAppGroupSharedFolder();

/// Where the keychain cannot be read now, gives empty text and, when asked, says why in `problem`; else logs it.
std::string GetKeychainString(const std::string& key, std::string* problem = nullptr);
bool SetKeychainString(const std::string& key, const std::string& value);
bool RemoveKeychain(const std::string& key);

std::string GetCountryCode();
std::string GetCultureInfo();

void RateApp(const std::string& fallbackRateUrl);
/// Opens the installed game, or else its store page.
void OpenGameWithInfo(const std::string& urlScheme, const std::string& itunesLink);
void OpenUrl(const std::string& url);
bool IsGameInstalled(const std::string& urlScheme);
void ContactUs();

}  // namespace IOSZumiAPI

namespace NativeAppstore {

/// Shows the store's product sheet inside the app.
void OpenAppInStore(int appID);

}  // namespace NativeAppstore
}  // namespace zumi
