/*
 * Keeps the device's and user's identity in the keychain and creates whatever is missing.
 * InitIfNeeded starts OnInitLoop, which looks at what is stored, sends the one request needed next
 * and runs again on its reply, until the identity is complete or the request limit is reached. The
 * replies are saved by functions such as SetDeviceToken, OnSignedUpAnon and OnRegisteredInstall
 * before the loop goes on, so each step depends on the keychain alone. Logout removes the user and
 * starts the same loop, and the Can functions check input before a request is made.
 */
#include "cloud/account/user.h"

#include "cloud/client/zumi_cloud_manager.h"
#include "platform/core/email_address.h"
#include "platform/core/hashes.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/application.h"
#include "shell/utils/random.h"
#include "shell/utils/text.h"
#include "shell/utils/timers.h"
#include "storage/android/android_keycain_manager.h"
#include "storage/keychain_manager.h"

namespace zumi::User {
namespace {

namespace Keys {
constexpr const char* kDeviceToken = "device_token";
constexpr const char* kUserToken = "user_token";
constexpr const char* kPassphrase = "user_jwt_passphrase";
constexpr const char* kSignState = "user_sign_state";
constexpr const char* kEmail = "email";
constexpr const char* kPassword = "password";  // Never written here; a logout clears what another app may have left.
constexpr const char* kSalt = "device_token_salt";
constexpr const char* kTotalDevices = "total_devices_count";
constexpr const char* kActiveDevices = "active_devices_count";
}  // namespace Keys

namespace UserSignState {
constexpr const char* ANON = "1";
constexpr const char* SIGNED = "2";
}  // namespace UserSignState

constexpr const char* TRUE = "1";
constexpr int kMostInitRequests = 5;
constexpr float kKeychainPollSeconds = 0.3f;
constexpr float kUnreadablePollSeconds = 1;

int _initSafeCounter = 0;
// Raised by ForgetIdentityAtNextSetUp and used up by the next pass of OnInitLoop that can read the
// keychain.
bool _isIdentityLost = false;

// A missing key and a failed read both come back empty, which is why OnInitLoop asks CanRead
// before it trusts an empty value.
std::string Stored(const std::string& key) { return KeychainManager::GetString(key).value_or(""); }

// Only Android's keychain has to be waited for; elsewhere it counts as ready at once.
bool IsKeychainReady() { return !Application::IsAndroid() || AndroidKeycainManager::Instance->IsReady(); }

/// Stops at the first key that still holds something, whose keychain has told why.
bool ForgetUser() {
  using namespace Keys;
  // The device token, the salt and the install marker are not in this list, so after a logout the
  // device stays registered and only a new user is made.
  for (const char* key : {kEmail, kPassword, kUserToken, kPassphrase, kSignState, kTotalDevices, kActiveDevices}) {
    if (!KeychainManager::DeleteKey(key) && !Stored(key).empty()) return false;
  }
  return true;
}

void OnInitLoop() {
  // This wait and the next return before the counter below moves, so a slow keychain does not use
  // up the request limit.
  if (!IsKeychainReady()) {
    Utils::SetTimer(*AndroidKeycainManager::Instance, kKeychainPollSeconds, OnInitLoop);
    return;
  }
  // A keychain that cannot be read now may still hold this device's account: nothing is made anew in its place.
  if (!KeychainManager::CanRead(Keys::kDeviceToken) || !KeychainManager::CanRead(Keys::kUserToken) ||
      !KeychainManager::CanRead(Keys::kPassphrase)) {
    Utils::SetTimer(*ZumiCloudManager::Instance, kUnreadablePollSeconds, OnInitLoop);
    return;
  }
  // The exchange lowers the flag, so the identity is dropped once and not at every pass. The
  // device token goes last, and only when the user is gone, so that old user credentials do not
  // end up beside a new device token.
  if (std::exchange(_isIdentityLost, false)) {
    Log::Info("The cloud service no longer knows this device, which registers anew");
    // An identity that cannot be forgotten stays, and the set-up below goes on with it; the keychain has told why.
    if (ForgetUser()) KeychainManager::DeleteKey(Keys::kDeviceToken);
  }
  // Passes 1 to 5 may send a request and the sixth gives up. A new device normally needs two: one
  // registers the device and also saves the install marker, one creates the user, and the third
  // pass finds everything in place.
  if (++_initSafeCounter > kMostInitRequests) {
    Log::Error("_initSafeCounter reached max value!");
  } else {
    ZumiCloudManager& cloud = *ZumiCloudManager::Instance;
    // A failed reply goes on as well: the keychain is unchanged, so the next pass repeats the same
    // step.
    const auto goOn = [](const Response&) { OnInitLoop(); };
    if (!HasDeviceToken()) return cloud.CreateNewDeviceAndUseIt(goOn);
    if (!HasUserToken() || !HasUserJwtPassPhrase()) return cloud.CreateNewUserAndUseIt(goOn);
    if (!IsInstallRegistered()) return cloud.RegisterInstall(goOn);
  }
  // Giving up ends here too, so SyncType::Init does not promise credentials; CanUseCloud checks
  // for them itself. The flag is lowered before the event, so that listeners find the set-up
  // finished, and the counter starts afresh for the next one.
  IsInitInProgress = false;
  _initSafeCounter = 0;
  OnSyncAction.Raise(SyncType::Init);
}

bool Refuse(std::string_view error) {
  Log::Error("{}", error);
  return false;
}

bool BeginsWithTwoWords(const std::vector<std::string>& pieces) {
  return pieces.size() >= 2 && !Text::Trim(pieces[0]).empty() && !Text::Trim(pieces[1]).empty();
}

/// The first of the checks that failed decides.
bool Passes(std::initializer_list<std::pair<bool, UserErrorType>> failures, UserErrorType& userErrorType) {
  // The list's order sets which error is reported. Its conditions have all been evaluated by now,
  // so none may depend on an earlier one having passed.
  const auto failure = std::ranges::find_if(failures, [](const auto& check) { return check.first; });
  userErrorType = failure == failures.end() ? UserErrorType::None : failure->second;
  return failure == failures.end();
}

}  // namespace

void InitIfNeeded() {
  // A call during a running set-up does nothing, so two loops never send requests side by side.
  if (!std::exchange(IsInitInProgress, true)) OnInitLoop();
}

bool CanUseCloud() {
  return IsKeychainReady() && !IsInitInProgress && HasUserJwtPassPhrase() && HasUserToken() && HasDeviceToken();
}

bool Logout() {
  const bool isForgotten = ForgetUser();
  // Runs even when the user could not be fully forgotten; the set-up then fills in whatever is
  // missing, and the caller learns of the failure from the result.
  InitIfNeeded();
  return isForgotten;
}

// Only leaves a note: the identity stays in use until InitIfNeeded or a running loop reaches the
// next pass.
void ForgetIdentityAtNextSetUp() { _isIdentityLost = true; }

void ForceSyncEvent(SyncType syncType) { OnSyncAction.Raise(syncType); }

std::string GetDeviceToken() { return Stored(Keys::kDeviceToken); }

std::string GetUserToken() { return Stored(Keys::kUserToken); }

std::string GetUserJwtPassphrase() { return Stored(Keys::kPassphrase); }

bool IsAnonUser() { return Stored(Keys::kSignState) == UserSignState::ANON; }

bool IsSignedUser() { return Stored(Keys::kSignState) == UserSignState::SIGNED; }

int GetTotalDevicesCount() { return KeychainManager::GetInt(Keys::kTotalDevices); }

std::string GetUserUUID() {
  std::string salt = Stored(Keys::kSalt);
  if (salt.empty()) {
    salt = Utils::GenerateRandomString(10) + "-" + Utils::GenerateRandomString(10);
    // A salt that is not kept only makes this identifier unlike the next; the keychain has logged why.
    KeychainManager::SetString(Keys::kSalt, salt);
  }
  // The salt stays the same while the keychain keeps it, but the GUID is new, so no two calls give
  // the same identifier.
  return salt + "-" + Hashes::NewGuid();
}

std::string GetRegisterInstallKey() {
  if (!HasDeviceToken()) return "";
  // The key depends on the device token and the app, so a marker saved under an earlier token no
  // longer counts, and apps that share a keychain each have their own.
  return "is_installed_" + Utils::CalculateSHA1(GetDeviceToken() + "_" + Application::Identifier());
}

bool IsInstallRegistered() { return HasDeviceToken() && Stored(GetRegisterInstallKey()) == TRUE; }

bool IsValidEmail(const std::string& email) {
  const std::vector<std::string> parts = Text::Split(email, '@');
  return BeginsWithTwoWords(parts) && BeginsWithTwoWords(Text::Split(parts[1], '.'));
}

bool CanLoginWithInfo(const std::string& email, const std::string& password, UserErrorType& userErrorType) {
  using enum UserErrorType;
  return Passes({{email.empty(), InvalidEmail},
                 {password.empty(), InvalidPassword},
                 {!HasDeviceToken(), DeviceNotRegistered},
                 {IsSignedUser(), AlreadySignedUp},
                 {!IsValidEmail(email), InvalidEmail}},
                userErrorType);
}

bool CanSignUpLinkWithInfo(const std::string& email, const std::string& password, UserErrorType& userErrorType) {
  const bool isShort = Text::CharacterCount(password) < MINIMUM_PASSWORD_LENGTH;
  // The length is judged first, so a short password is reported even when the email is wrong too.
  // The second check then sets userErrorType anew.
  return Passes({{isShort, UserErrorType::PasswordTooShort}}, userErrorType) &&
         CanLoginWithInfo(email, password, userErrorType);
}

bool CanSendResetPasswordLinkWithInfo(const std::string& email, UserErrorType& userErrorType) {
  using enum UserErrorType;
  // A user token is required here, unlike for a login, and an empty email is reported ahead of a
  // missing registration.
  return Passes({{email.empty(), InvalidEmail},
                 {!HasDeviceToken(), DeviceNotRegistered},
                 {!HasUserToken(), UserNotFound},
                 {IsSignedUser(), AlreadySignedUp},
                 {!IsValidEmail(email), InvalidEmail}},
                userErrorType);
}

bool SetDeviceToken(const std::string& deviceToken) {
  if (deviceToken.empty()) return Refuse("deviceToken is null or empty!");
  return KeychainManager::SetString(Keys::kDeviceToken, deviceToken);
}

bool SaveUserCredentials(const std::string& userToken, const std::string& userJwtPassphrase, bool isAnon) {
  Log::Info("SaveUserCredentials");
  if (userToken.empty()) return Refuse("userToken is null or empty!");
  if (userJwtPassphrase.empty()) return Refuse("userJwtPassphrase is null or empty!");
  // Stops at the first write that fails. The sign state comes last, so it changes only after both
  // credentials have been kept.
  return KeychainManager::SetString(Keys::kUserToken, userToken) &&
         KeychainManager::SetString(Keys::kPassphrase, userJwtPassphrase) &&
         KeychainManager::SetString(Keys::kSignState, isAnon ? UserSignState::ANON : UserSignState::SIGNED);
}

// Without a device token the key would be empty, so nothing is written and the answer is still
// true; the set-up loop asks for the token first anyway.
bool OnRegisteredInstall() { return !HasDeviceToken() || KeychainManager::SetString(GetRegisterInstallKey(), TRUE); }

bool OnSignedUpAnon(const SignupAnonResponse& response) {
  const bool isSaved = SaveUserCredentials(response.userToken, response.jwtPassphrase, true);
  // The counts are written even when the credentials were not saved, but the answer is true only
  // if everything was kept.
  return KeychainManager::SetInt(Keys::kTotalDevices, 1) && KeychainManager::SetInt(Keys::kActiveDevices, 1) && isSaved;
}

bool OnLogin(const LoginResponse& response, const std::string& email) {
  if (!KeychainManager::SetString(Keys::kEmail, EmailAddress::Normal(email)) ||
      !SaveUserCredentials(response.userToken, response.userJwtPassphrase, false)) {
    return false;
  }
  // Raised only after everything is stored, because ZumiCloudGameDataManager answers this event by
  // fetching the save data at once.
  OnSyncAction.Raise(SyncType::Login);
  return true;
}

bool OnSignupLink(const std::string& email) {
  // Only the email and the sign state are written; the anonymous user's token and passphrase carry
  // on as those of the signed user.
  if (!KeychainManager::SetString(Keys::kEmail, EmailAddress::Normal(email)) ||
      !KeychainManager::SetString(Keys::kSignState, UserSignState::SIGNED)) {
    return false;
  }
  OnSyncAction.Raise(SyncType::Link);
  return true;
}

}  // namespace zumi::User
