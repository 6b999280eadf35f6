#include "cloud/client/zumi_cloud_manager.h"

#include <nlohmann/json.hpp>

#include "catalogue/data/library_data_manager.h"
#include "cloud/account/game_data_manager.h"
#include "cloud/account/user.h"
#include "cloud/jwt_service.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/net/http.h"
#include "shell/settings/app_settings.h"
#include "shell/utils/store_links.h"

namespace zumi {
namespace {

constexpr std::size_t kLongestUrlEncodedToken = 10000;

}  // namespace

REGISTER_COMPONENT(ZumiCloudManager)

void ZumiCloudManager::OnCreate() {
  if (!BecomeSingleInstance(Instance)) return;
  _env = CurrentEnvironment();
  Log::Info("ZumiCloud Env: {}", EnumName(_env));
  if (AppSettings::Current().extra.useCloudGameData)
    GameDataManager = GetNode().AddComponent<ZumiCloudGameDataManager>();
}

void ZumiCloudManager::OnGameResume() {
  User::InitIfNeeded();
  if (GameDataManager) GameDataManager->OnGameResume();
}

std::string ZumiCloudManager::GetHost() const { return AppSettings::Current().deployment.CloudHost(_env); }

void ZumiCloudManager::SendOperation(const std::string& op, Json data, Callback<std::string> onResponse,
                                     const std::optional<std::string>& jwtPassphrase, bool useExistingDeviceToken,
                                     bool useExistingUserToken, bool shouldLog) {
  const auto refuse = [&](std::string_view reason) {
    Log::Error("{}", reason);
    onResponse("");
  };
  if (!data.is_object()) return refuse("data is null!");
  if (useExistingDeviceToken && !User::HasDeviceToken()) return refuse("No device token found!");
  if (useExistingUserToken && !User::HasUserToken()) return refuse("No user token found!");
  if (!jwtPassphrase && !User::HasUserJwtPassPhrase()) return refuse("No userJwtPassphrase token found!");

  const std::string jwt = GetJwtData(data, jwtPassphrase, useExistingDeviceToken, useExistingUserToken);
  if (shouldLog) Log::Info("Sending Request: op[{}]", op);
  ++_countOfOperationsInProgress;
  SendRequest(GetHost() + "/api.php?op=" + op, jwt,
              [this, onResponse = std::move(onResponse)](const std::string& text) {
                Guarded("a cloud reply's callback", [&] { onResponse(text); });
                --_countOfOperationsInProgress;
              });
}

std::string ZumiCloudManager::GetJwtData(Json& data, const std::optional<std::string>& jwtPassphrase,
                                         bool shouldAddDeviceToken, bool shouldAddUserToken) const {
  const GameSettings& settings = AppSettings::Current().main;
  if (shouldAddDeviceToken) data["device_token"] = User::GetDeviceToken();
  if (shouldAddUserToken) data["user_token"] = User::GetUserToken();
  data["game_id"] = settings.gameId;
  // The service knows a game by its iOS identifier, whatever the store.
  data["bundle_id"] = Application::IsIOS() ? Application::Identifier() : settings.iosIdentifier;
  data["build_number"] = settings.bundleVersionCode;
  data["cms_version"] = CMS_VERSION;
  data["creative_version"] = CREATIVE_VERSION;
  data["zumicore_version"] = ZUMICORE_VERSION;
  if (AppSettings::Current().extra.useNewEndSession) data["snapshot_version"] = SNAPSHOT_VERSION;
  data["platform"] = Utils::GetPlatformNameForZumiCloud();
  data["version"] = settings.version;
  data["gameVersion"] = settings.version;
  if (const auto& catalogue = LibraryDataManager::Instance->CurrentData()) {
    data["library_publish_timestamp"] = catalogue->publishTimestamp;
  }
  return JWTService::GenerateToken(JsonText(data), jwtPassphrase ? *jwtPassphrase : User::GetUserJwtPassphrase());
}

void ZumiCloudManager::SendRequest(const std::string& url, const std::string& jwtData,
                                   Callback<std::string> onResponse) {
  Http::Form form{.fields = {{"jwt", jwtData}}};
  if (jwtData.size() > kLongestUrlEncodedToken) form.file = {.field = "empty_file", .fileName = "empty_file"};
  Http::Post(url, std::move(form), this, [url, onResponse = std::move(onResponse)](const Http::Reply& reply) {
    if (!reply.IsOk()) Log::Error("SendRequest: url[{}] error[{}]", url, reply.error);
    onResponse(reply.IsOk() ? reply.body : "");
  });
}

}  // namespace zumi
