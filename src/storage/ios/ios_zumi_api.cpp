/*
 * Passes calls on to the native iOS companion and keeps them from reaching it on other platforms.
 * The functions of `IOSZumiAPI` first ask `CheckCall`, which does the logging for the wrong
 * platform, and go on to `Native()` only when it says yes. In the keychain part, a failed read
 * arrives as a `DeviceError`, a failed write or removal as false.
 */
#include "storage/ios/ios_zumi_api.h"

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/application.h"
#include "platform/device/facility.h"
#include "platform/device/ios_companion.h"

namespace zumi {
namespace IOSZumiAPI {
namespace {

IosCompanion& Native() { return IosCompanion::Current(); }

// `SuppressPlatformError` silences only the log; the call is refused all the same.
bool CheckCall(std::string_view info) {
  if (Application::IsEditor()) {
    Log::Info("Called IOSZumiAPI[{}] in the Editor.", info);
  } else if (!Application::IsIOS() && !SuppressPlatformError) {
    Log::Error("Current platform is not IOS!");
  }
  return Application::IsIOS();
}

}  // namespace

std::string GetAppGroupSharedFolder() {
  std::string path = CheckCall("GetAppGroupSharedFolder") ? Native().GetAppGroupSharedFolder() : "";
  if (const std::size_t start = path.find("var/"); start != path.npos) path.erase(0, start);
  if (path.starts_with("file:///")) path = Text::Replace(path, "file:///", "");
  if (path.ends_with('/')) path.pop_back();
  return path;
}

std::string GetKeychainString(const std::string& key, std::string* problem) {
  if (!CheckCall("GetKeychainString key[" + key + "]")) return "";
  try {
    return Native().GetKeychainString(key);
  } catch (const DeviceError& error) {
    // Written only on failure, so a caller that tests `problem` must pass in an empty string.
    if (problem) *problem = error.what();
    if (!problem) Log::Error("GetKeychainString: Failed! key[{}] Exception[{}]", key, error.what());
    return "";
  }
}

bool SetKeychainString(const std::string& key, const std::string& value) {
  if (!CheckCall("SetKeychainString key[" + key + "]")) return false;
  if (Native().SetKeychainString(key, value)) return true;
  Log::Error("SetKeychainString: Failed! key[{}]", key);
  return false;
}

bool RemoveKeychain(const std::string& key) {
  if (!CheckCall("RemoveKeychain key[" + key + "]")) return false;
  if (Native().RemoveKeychain(key)) return true;
  // The native side answers false also for a key that held nothing.
  std::string unreadable;
  // Reading the key back separates the cases: a value still there or a failed read is logged, an
  // empty key is not. The read must stand first, as it fills `unreadable` for the second test.
  if (!GetKeychainString(key, &unreadable).empty() || !unreadable.empty()) {
    Log::Error("RemoveKeychain: Failed! key[{}]", key);
  }
  return false;
}

std::string GetCountryCode() { return CheckCall("GetCountryCode") ? Native().GetCountryCode() : ""; }
std::string GetCultureInfo() { return CheckCall("GetCultureInfo") ? Native().GetCultureInfo() : ""; }

void RateApp(const std::string& fallbackRateUrl) {
  if (CheckCall("RateApp fallbackRateUrl[" + fallbackRateUrl + "]")) Native().RateApp(fallbackRateUrl);
}

void OpenGameWithInfo(const std::string& urlScheme, const std::string& itunesLink) {
  if (CheckCall("OpenGameWithInfo urlScheme[" + urlScheme + "] itunesLink[" + itunesLink + "]")) {
    Native().OpenGameWithInfo(urlScheme, itunesLink);
  }
}

void OpenUrl(const std::string& url) {
  if (CheckCall("OpenUrl url[" + url + "]")) Native().OpenUrl(url);
}

bool IsGameInstalled(const std::string& urlScheme) {
  return CheckCall("IsGameInstalled urlScheme[" + urlScheme + "]") && Native().IsGameInstalled(urlScheme);
}

void ContactUs() {
  if (CheckCall("ContactUs")) Native().ContactUs();
}

}  // namespace IOSZumiAPI

// Does not go through `CheckCall`, so on a platform that is neither iOS nor the editor it does
// nothing and logs nothing.
void NativeAppstore::OpenAppInStore(int appID) {
  if (Application::IsIOS()) IosCompanion::Current().OpenAppInStore(appID);
  if (Application::IsEditor()) Log::Info("Called in Editor for appID[{}]", appID);
}

}  // namespace zumi
