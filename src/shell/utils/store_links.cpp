/*
 * Turns the store that this build is set up for into links, names and analytics values.
 * `GetAndroidStoreUrl` gives the three texts that `OpenSpecialUrlAndroid` takes: the app link, the
 * store's package and the web page to fall back on. A new store needs a case in each function that
 * asks `CurrentStore`.
 */
#include "shell/utils/store_links.h"

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/android.h"
#include "shell/settings/app_settings.h"

namespace zumi::Utils {
namespace {

using Store = GameSettings::AndroidStoreType;

Store CurrentStore() { return AppSettings::Current().main.androidStore; }

void LogUnknownStore() { Log::Error("No case found for appstore[{}]", EnumName(CurrentStore())); }

}  // namespace

AndroidStoreUrl GetAndroidStoreUrl(int gameId, const std::string& bundleId, const std::string& storeId) {
  const DeploymentSettings& hosts = AppSettings::Current().deployment;
  // The ids come from the cloud service, and must not add anything else to a link.
  const std::string id = Text::PercentEncode(bundleId);

  if (CurrentStore() == Store::HUAWEIAppGallery) {
    // The app link uses the bundle id and the web page the store id, so either one alone still
    // makes a usable link. Only the lack of both is logged. A store id of 123 ends the web link in
    // "C123".
    if (id.empty() && storeId.empty()) Log::Error("bundleId and storeId are null or empty for gameId[{}]", gameId);
    return {"appmarket://details?id=" + id, hosts.appGalleryHost + "/marketshare/app/C" + Text::PercentEncode(storeId),
            "com.huawei.appmarket"};
  }
  if (id.empty()) Log::Error("bundleId is null or empty for gameId[{}]", gameId);
  if (CurrentStore() == Store::AmazonAppStore) {
    return {"amzn://apps/android?p=" + id, hosts.amazonHost + "/gp/mas/dl/android?p=" + id, "com.amazon.venezia"};
  }
  // Also the answer for a store value that matches neither case above.
  return {"market://details?id=" + id, hosts.googlePlayHost + "/store/apps/details?id=" + id, "com.android.vending"};
}

void OpenSpecialUrlAndroid(const std::string& url, const std::string& package, const std::string& fallbackUrl,
                           const std::function<void()>& fallbackAction) {
  // Returns without calling `fallbackAction`, which is only for a link that failed to open.
  if (url.empty() && fallbackUrl.empty()) return Log::Error("url and fallbackUrl are null or empty!");
  Android& android = Android::Current();
  try {
    android.StartViewIntent(url, package);
  } catch (const DeviceError&) {
    // `fallbackAction` runs only if there is no web page. An error thrown in this handler is not
    // caught by it, and reaches the caller.
    if (!fallbackUrl.empty()) {
      android.StartViewIntent(fallbackUrl);
    } else if (fallbackAction) {
      fallbackAction();
    }
  }
}

std::string GetPlatformNameForZumiCloud() {
  // Without a default case, compilers can warn when a new store is not handled. A value outside
  // the enumeration ends up below the switch.
  switch (CurrentStore()) {
    case Store::GooglePlay:
      return "googleplay";
    case Store::AmazonAppStore:
      return "amazon";
    case Store::HUAWEIAppGallery:
      return "huawei";
  }
  LogUnknownStore();
  return "unknown";
}

PlatformType GetPlatformTypeForAnalytics() {
  // Analytics has no number for the Amazon and Huawei stores, so these are logged as unknown too
  // and give `None`.
  if (CurrentStore() == Store::GooglePlay) return PlatformType::GooglePlay;
  LogUnknownStore();
  return PlatformType::None;
}

}  // namespace zumi::Utils
