#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "cloud/account/account_responses.h"
#include "cloud/client/env_type.h"
#include "platform/scene/component.h"

namespace zumi {

class ZumiCloudGameDataManager;

/// The one client of the cloud service. Every callback runs exactly once and has no owner: capture a `Ref`, not `this`.
class ZumiCloudManager : public Component {
 public:
  template <class Reply>
  using Callback = std::function<void(const Reply&)>;

  static constexpr int CMS_VERSION = 2;
  static constexpr int CREATIVE_VERSION = 1;
  static constexpr int ZUMICORE_VERSION = 48;
  static constexpr int SNAPSHOT_VERSION = 1;

  static inline Ref<ZumiCloudManager> Instance;

  EnvType Env() const { return _env; }
  std::string GetHost() const;
  void OnGameResume();

  /// Signs and posts `data`, a JSON object, by default as the user. `onResponse` gets the reply's body read as a
  /// `Reply` (one of the replies, or the text itself), or empty text read so on any failure: at once when a needed
  /// token is missing, otherwise in a later frame. A body is read on a worker thread, and one longer than its
  /// operation needs is refused as it arrives.
  template <class Reply>
  void SendOperation(const std::string& op, Json data, Callback<Reply> onResponse,
                     const std::optional<std::string>& jwtPassphrase = std::nullopt, bool useExistingDeviceToken = true,
                     bool useExistingUserToken = true, bool shouldLog = true) {
    SendReadOperation(
        op, std::move(data),
        [](std::string text, bool isRefused) -> std::shared_ptr<const void> {
          if constexpr (std::is_base_of_v<Response, Reply>) {
            if (isRefused) return Response::Refused<Reply>();
          }
          return std::make_shared<const Reply>(std::move(text));
        },
        [onResponse = std::move(onResponse)](const void* reply) { onResponse(*static_cast<const Reply*>(reply)); },
        jwtPassphrase, useExistingDeviceToken, useExistingUserToken, shouldLog);
  }
  void SendOperation(const std::string& op, Json data, Callback<std::string> onResponse,
                     const std::optional<std::string>& jwtPassphrase = std::nullopt, bool useExistingDeviceToken = true,
                     bool useExistingUserToken = true, bool shouldLog = true) {
    SendOperation<std::string>(op, std::move(data), std::move(onResponse), jwtPassphrase, useExistingDeviceToken,
                               useExistingUserToken, shouldLog);
  }
  /// The most that a reply of `op` may hold, unpacked: far more than the service sends.
  static std::size_t MostReplyBytes(std::string_view op);
  /// Adds the identity and build fields to `data`, and signs it.
  std::string GetJwtData(Json& data, const std::optional<std::string>& jwtPassphrase, bool shouldAddDeviceToken,
                         bool shouldAddUserToken) const;
  bool IsSomeOperationInProgress() const { return _countOfOperationsInProgress > 0; }

  /// Holds a grown-up's action back, behind the click blocker, while the cloud is busy or the account is not usable.
  /// After three seconds it says so and drops the action, as it does when `owner` is gone.
  void TryPerformUserAction(Ref<Object> owner, std::function<void()> action);
  bool CanUserPerformOperations() const;

  // The operations of the account. Each has updated `User` by the time it calls back.

  void CreateNewDeviceAndUseIt(Callback<RegisterDeviceResponse> onResponse);
  void CreateNewUserAndUseIt(Callback<SignupAnonResponse> onResponse);
  void RegisterInstall(Callback<RegisteInstallResponse> onResponse);
  void Login(const std::string& email, const std::string& password, Callback<LoginResponse> onResponse);
  void SignupLink(const std::string& email, const std::string& password, Callback<SignupLinkResponse> onResponse);
  void SendResetPasswordLink(const std::string& email, Callback<SendResetPasswordLinkResponse> onResponse);
  void SendManageDevicesEmail(Callback<Response> onResponse);
  void SendFeedbackEmail(const std::string& name, const std::string& email, const std::string& message,
                         Callback<Response> onResponse);
  void SendContactUsEmail(const std::string& name, const std::string& email, const std::string& topic,
                          const std::string& message, Callback<Response> onResponse);
  void SubscribeToNewsletter(const std::string& email, Callback<Response> onResponse);
  void SetGameData(const std::string& gameDataJson, Callback<Response> onResponse);
  void GetGameData(Callback<GetGameDataResponse> onResponse);

  /// Only when the setting `useCloudGameData` is on.
  Ref<ZumiCloudGameDataManager> GameDataManager;

 private:
  void OnCreate() override;
  void OnStart() override { OnGameResume(); }

  /// Reads a body into a reply, on any thread, or stands in for one that was refused and has had its line in the log;
  /// and hands that reply on, on the main thread.
  using Reading = std::function<std::shared_ptr<const void>(std::string, bool isRefused)>;
  using Delivery = std::function<void(const void*)>;
  void SendReadOperation(const std::string& op, Json data, Reading read, Delivery deliver,
                         const std::optional<std::string>& jwtPassphrase, bool useExistingDeviceToken,
                         bool useExistingUserToken, bool shouldLog);
  void SendRequest(const std::string& url, const std::string& jwtData, std::size_t mostReplyBytes, Reading read,
                   Delivery deliver);

  void TryPerformUserActionImplement(Ref<Object> owner, std::function<void()> action);
  void BlockClicksUntil(std::function<bool()> isReady, Ref<Object> owner, std::function<void()> action);
  static void ShowServerIsBusyMessage();
  static void FillDataWithPlatformData(Json& data);

  EnvType _env = EnvType::Prod;
  int _countOfOperationsInProgress = 0;

  DESCRIBE(ZumiCloudManager, Component)
};

}  // namespace zumi
