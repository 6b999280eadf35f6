#pragma once

#include <string>

#include "cloud/account/account_responses.h"
#include "platform/core/event.h"

/// The identity of the device and its user with the cloud service. It lives in the keychain, so the maker's apps on one
/// device share it. No password is ever kept.
namespace zumi::User {

enum class SyncType {
  Login = 2,  ///< A parent signed in.
  Init = 3,   ///< The set-up loop ended, with or without success.
  Link = 4,   ///< The anonymous user became a signed one.
};

constexpr int MINIMUM_PASSWORD_LENGTH = 6;

inline Event<SyncType> OnSyncAction;
/// The anonymous user was merged into another account.
inline Event<> OnMergeAction;
inline bool IsInitInProgress = false;

/// Registers the device, an anonymous user and this app's installation, as far as they are missing.
void InitIfNeeded();
/// Whether operations can be sent in the user's name.
bool CanUseCloud();
/// Forgets the user, and sets up a new anonymous one. False when the keychain still holds the user.
bool Logout();
/// For a service that has lost every identity it issued: the next set-up forgets the device and its user first, and
/// registers both anew.
void ForgetIdentityAtNextSetUp();
void ForceSyncEvent(SyncType syncType);

std::string GetDeviceToken();
std::string GetUserToken();
std::string GetUserJwtPassphrase();
inline bool HasDeviceToken() { return !GetDeviceToken().empty(); }
inline bool HasUserToken() { return !GetUserToken().empty(); }
inline bool HasUserJwtPassPhrase() { return !GetUserJwtPassphrase().empty(); }
bool IsAnonUser();
bool IsSignedUser();
int GetTotalDevicesCount();
/// The device's lasting salt, followed by a new GUID.
std::string GetUserUUID();
/// The keychain key that marks this app as registered under the device token; empty without a token.
std::string GetRegisterInstallKey();
bool IsInstallRegistered();

// The checks made before a request goes out.

bool IsValidEmail(const std::string& email);
bool CanLoginWithInfo(const std::string& email, const std::string& password, UserErrorType& userErrorType);
bool CanSignUpLinkWithInfo(const std::string& email, const std::string& password, UserErrorType& userErrorType);
bool CanSendResetPasswordLinkWithInfo(const std::string& email, UserErrorType& userErrorType);

// What successful replies change. Each answers whether the keychain took it; they stop at the first write that fails.

bool SetDeviceToken(const std::string& deviceToken);
bool SaveUserCredentials(const std::string& userToken, const std::string& userJwtPassphrase, bool isAnon);
bool OnRegisteredInstall();
bool OnSignedUpAnon(const SignupAnonResponse& response);
bool OnLogin(const LoginResponse& response, const std::string& email);
bool OnSignupLink(const std::string& email);

}  // namespace zumi::User
