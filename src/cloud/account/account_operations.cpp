/*
 * Implements the account requests of ZumiCloudManager. Each builds a JSON body, names an operation
 * and wraps the caller's callback in ReadReply, which logs the reply before passing it on.
 * Requests that change the identity also give ReadReply a function that saves the result through
 * User, so the keychain is up to date when the caller hears back. Login, SignupLink and
 * SendResetPasswordLink first check the input locally and answer a refusal without sending
 * anything.
 */
#include <functional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "catalogue/data/library_data_manager.h"
#include "cloud/account/user.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "localisation/localization_info.h"
#include "platform/core/hashes.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "shell/settings/app_settings.h"

namespace zumi {
namespace {

/// Logs the reply, lets `updateAccount` keep what it brings, and only then calls back. When `updateAccount` answers
/// that the keychain did not take it, the device goes on as if the reply had not come, and so the caller is given a
/// failure.
template <class Reply>
ZumiCloudManager::Callback<Reply> ReadReply(
    ZumiCloudManager::Callback<Reply> onResponse,
    std::type_identity_t<std::function<bool(const Reply&)>> updateAccount = {}) {
  return [onResponse = std::move(onResponse), updateAccount = std::move(updateAccount)](const Reply& read) {
    // The reply arrives as const, and a copy is needed because a failed save rewrites its result
    // below.
    Reply reply = read;
    reply.Log();
    // The set-up loop's callback reads the keychain to choose its next request, so the save has to
    // be finished before onResponse runs.
    if (updateAccount && !updateAccount(reply)) {
      reply.resultType = Response::ResultType::Error;
      // Only replies derived from UserResponse have this field; for the others the statement is
      // left out at compile time. A login whose token could not be stored thus reaches the caller
      // as Error with Unknown.
      if constexpr (std::is_base_of_v<UserResponse, Reply>) reply.userErrorType = UserErrorType::Unknown;
    }
    onResponse(reply);
  };
}

const std::string& DevicePassphrase() { return AppSettings::Current().deployment.deviceJwtPassphrase; }

}  // namespace

void ZumiCloudManager::FillDataWithPlatformData(Json& data) {
  const auto [language, country] = LocalizationInfo::GetLanguageCodeAndCountryCode();
  const bool isEditor = Application::IsEditor();
  data["model"] = Application::DeviceModel();
  data["name"] = Application::DeviceName();
  data["systemName"] = Application::OperatingSystem();
  data["systemVersion"] = isEditor ? "Editor" : "None";
  // GetUserUUID ends in a new GUID at each call, so two registrations of one device share at most
  // the stored salt at the front.
  data["identifierForVendor"] = User::GetUserUUID();
  data["deviceModel"] = Application::DeviceModel();
  data["deviceGeneration"] = isEditor ? "Editor" : "None";
  data["isSimulator"] = isEditor ? "1" : "0";
  // Language "en" and country "US" give "en-US" here and "US" below.
  data["systemLanguage"] = language + "-" + country;
  data["countryName"] = country;
}

void ZumiCloudManager::CreateNewDeviceAndUseIt(Callback<RegisterDeviceResponse> onResponse) {
  const auto update = [](const RegisterDeviceResponse& reply) {
    // A reply without a token has nothing to save and passes through with its own result. With a
    // token, the order matters: the install marker's key is computed from the stored device token,
    // so the token has to be written first.
    return reply.deviceToken.empty() || (User::SetDeviceToken(reply.deviceToken) && User::OnRegisteredInstall());
  };
  Json data;
  FillDataWithPlatformData(data);
  // The set-up loop calls this while no device token is stored, and this request uses the public
  // passphrase instead of the device one. ReadReply takes its reply type from onResponse alone,
  // which lets update be a plain lambda.
  SendOperation("register_device", std::move(data), ReadReply(std::move(onResponse), update),
                AppSettings::Current().deployment.publicJwtPassphrase, false, false);
}

void ZumiCloudManager::CreateNewUserAndUseIt(Callback<SignupAnonResponse> onResponse) {
  const auto update = [](const SignupAnonResponse& reply) {
    // Answers true for a failed reply, which has nothing to save, so that the caller gets the
    // service's own error unchanged.
    return !reply.IsResultOk() || User::OnSignedUpAnon(reply);
  };
  SendOperation("signup_anon", Json::object(), ReadReply(std::move(onResponse), update), DevicePassphrase(), true,
                false);
}

void ZumiCloudManager::RegisterInstall(Callback<RegisteInstallResponse> onResponse) {
  const auto update = [](const RegisteInstallResponse& reply) {
    // A duplicate means the service already has this install, so the marker is saved although the
    // reply stays a failure for the caller. Without this, the set-up loop would repeat the request
    // until it reached its limit.
    const bool isRegistered = reply.IsResultOk() || reply.isDuplicateInstall;
    return !isRegistered || User::OnRegisteredInstall();
  };
  SendOperation("register_install", Json::object(), ReadReply(std::move(onResponse), update), DevicePassphrase(), true,
                false);
}

void ZumiCloudManager::Login(const std::string& email, const std::string& password,
                             Callback<LoginResponse> onResponse) {
  // A refusal calls onResponse before this method returns, so a caller must be ready for the
  // answer at once.
  if (UserErrorType failure; !User::CanLoginWithInfo(email, password, failure))
    return onResponse(LoginResponse(failure));
  // The email is captured by value, because the reply does not carry it and the caller's string
  // may be gone when the reply comes.
  const auto update = [email](const LoginResponse& reply) {
    return !reply.IsResultOk() || User::OnLogin(reply, email);
  };
  SendOperation("login", {{"email", email}, {"password", password}}, ReadReply(std::move(onResponse), update),
                DevicePassphrase(), true, false);
}

void ZumiCloudManager::SignupLink(const std::string& email, const std::string& password,
                                  Callback<SignupLinkResponse> onResponse) {
  if (UserErrorType failure; !User::CanSignUpLinkWithInfo(email, password, failure)) {
    return onResponse(SignupLinkResponse(failure));
  }
  const auto update = [email](const SignupLinkResponse& reply) {
    // Linking keeps the user token and passphrase already stored; only the email and the sign
    // state change.
    return !reply.IsResultOk() || User::OnSignupLink(email);
  };
  SendOperation("signup_link", {{"email", email}, {"password", password}}, ReadReply(std::move(onResponse), update));
}

void ZumiCloudManager::SendResetPasswordLink(const std::string& email,
                                             Callback<SendResetPasswordLinkResponse> onResponse) {
  if (UserErrorType failure; !User::CanSendResetPasswordLinkWithInfo(email, failure)) {
    return onResponse(SendResetPasswordLinkResponse(failure));
  }
  // No update function is given, since this reply changes nothing in the keychain; it is only
  // logged and passed on.
  SendOperation("send_reset_password_link", {{"email", email}}, ReadReply(std::move(onResponse)));
}

void ZumiCloudManager::SendManageDevicesEmail(Callback<Response> onResponse) {
  SendOperation("send_manage_devices_email", Json::object(), ReadReply(std::move(onResponse)));
}

void ZumiCloudManager::SendFeedbackEmail(const std::string& name, const std::string& email, const std::string& message,
                                         Callback<Response> onResponse) {
  Json data = {{"feedback_name", name}, {"feedback_email", email}, {"feedback_message", message}};
  // The list of installed games goes along with the message, here and in SendContactUsEmail.
  data["installed_games"] = LibraryDataManager::Instance->GetInstalledGames();
  SendOperation("send_feedback_email", std::move(data), ReadReply(std::move(onResponse)));
}

void ZumiCloudManager::SendContactUsEmail(const std::string& name, const std::string& email, const std::string& topic,
                                          const std::string& message, Callback<Response> onResponse) {
  Json data = {
      {"contactus_name", name}, {"contactus_email", email}, {"contactus_topic", topic}, {"contactus_message", message}};
  data["installed_games"] = LibraryDataManager::Instance->GetInstalledGames();
  SendOperation("send_contactus_email", std::move(data), ReadReply(std::move(onResponse)));
}

void ZumiCloudManager::SubscribeToNewsletter(const std::string& email, Callback<Response> onResponse) {
  SendOperation("subscribe_to_newsletter", {{"email", email}}, ReadReply(std::move(onResponse)));
}

void ZumiCloudManager::SetGameData(const std::string& gameDataJson, Callback<Response> onResponse) {
  // Empty save data is answered with a local failure, at once and without a request, so the
  // callback can run before this method returns.
  if (gameDataJson.empty()) {
    Log::Error("gameDataJson is null or empty!");
    return onResponse(Response::GetFailureResponse(true));
  }
  // The save text travels as Base64, which ReadGameData decodes on the way back. The version sent
  // is the same setting that GetGameData asks with.
  SendOperation("set_game_data",
                {{"game_data_version", AppSettings::Current().extra.gameDataVersion},
                 {"game_data", Hashes::ToBase64(gameDataJson)}},
                ReadReply(std::move(onResponse)));
}

void ZumiCloudManager::GetGameData(Callback<GetGameDataResponse> onResponse) {
  SendOperation("get_game_data", {{"game_data_version", AppSettings::Current().extra.gameDataVersion}},
                ReadReply(std::move(onResponse)));
}

}  // namespace zumi
