#include "storage/deep_link_manager.h"

#include "cloud/account/user.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "cloud/jwt_service.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/application.h"
#include "shell/settings/app_settings.h"
#include "shell/utils/loading.h"
#include "storage/android/android_keycain_manager.h"

namespace zumi {
namespace {

/// An empty token counts as missing: anyone could sign with it.
std::optional<std::string> SigningKey() {
  return User::HasDeviceToken() ? std::optional(User::GetDeviceToken()) : std::nullopt;
}

}  // namespace

REGISTER_COMPONENT(DeepLinkManager)

void DeepLinkManager::OnCreate() {
  if (!BecomeSingleInstance(Instance)) return;
  Application::OnDeepLink().Subscribe(this, &DeepLinkManager::OnDeepLinkActivated);
  OnDeepLinkActivated(Application::LaunchUrl());
}

std::string DeepLinkManager::AddDataToUrl(const std::string& url, const std::optional<AppContentData>& appContentData) {
  const std::optional<std::string> key = SigningKey();
  if (!key) return url;
  const GameSettings& settings = AppSettings::Current().main;
  const Data data{settings.gameId, ZumiCloudManager::ZUMICORE_VERSION, settings.bundleVersionCode,
                  appContentData.value_or(AppContentData())};
  return url + "?" + JWTService::GenerateToken(data, *key);
}

Routine DeepLinkManager::ReadWhenKeychainIsReady(std::string url) {
  const std::vector<std::string> parts = Text::Split(url, '?');
  if (parts.size() < 2) co_return;
  // On a first launch the device token has yet to be imported from the app that sent the link.
  while (Application::IsAndroid() && !AndroidKeycainManager::Instance->IsReady()) co_await NextFrame();
  Read(parts[1], url);
}

void DeepLinkManager::Read(const std::string& jwt, const std::string& url) {
  std::string json;
  try {
    json = JWTService::Decode(jwt, SigningKey(), true);
  } catch (const InvalidTokenException& error) {
    return Log::Error("OnDeepLinkActivated: {} jwt[{}] url[{}]", error.what(), jwt, url);
  }
  const std::optional<Data> data = Utils::TryLoadSerializableClassFromString<Data>(json);
  if (!data) return Log::Error("OnDeepLinkActivated: Can't get data! json[{}] url[{}]", json, url);

  _lastContent = data->appContentData;
  if (!_lastContent) return Log::Error("LastContent is null! json[{}] url[{}]", json, url);
  if (TryUseDeepLinkContentAction) TryUseDeepLinkContentAction(*_lastContent);
}

}  // namespace zumi
