#pragma once

#include <functional>
#include <string>

#include "platform/core/describe.h"

namespace zumi {

/// The store, as analytics numbers it.
enum class PlatformType { None, AppStore, GooglePlay };
DESCRIBE_ENUM(PlatformType, None, AppStore, GooglePlay)

/// A game's page in an Android store.
struct AndroidStoreUrl {
  std::string url;          ///< For the store's app.
  std::string urlFallback;  ///< The web page.
  std::string package;      ///< Of the store's app.
};

namespace Utils {

/// In this build's store, from the ids that the game has there. Missing ids are logged, and still give a link.
AndroidStoreUrl GetAndroidStoreUrl(int gameId, const std::string& bundleId, const std::string& storeId);
/// Opens `url` in the app `package`; failing that the web page, or without one calls `fallbackAction`. Throws
/// `DeviceError` when the web page cannot be opened either.
void OpenSpecialUrlAndroid(const std::string& url, const std::string& package, const std::string& fallbackUrl,
                           const std::function<void()>& fallbackAction = {});

std::string GetPlatformNameForZumiCloud();
PlatformType GetPlatformTypeForAnalytics();

}  // namespace Utils
}  // namespace zumi
