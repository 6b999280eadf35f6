/*
 * Declares the typed replies to the account requests and the error type shared by those that
 * answer user input. A reply is built from the service's text or, for a UserResponse, also from a
 * local check that failed, so callers handle both through one callback. The fields matter only
 * together with the result held in the Response base.
 */
#pragma once

#include <string>

#include "cloud/client/response.h"

namespace zumi {

enum class UserErrorType {
  None,
  // Used for an error text without a mapping, and for a reply whose result the keychain did not
  // take.
  Unknown,
  UnknownPleaseContactSupport,
  InvalidEmail,
  InvalidPassword,
  InvalidEmailOrPassword,
  EmailAlreadyExists,
  // This value and AlreadySignedUp, DeviceNotRegistered and UserNotFound come from the local
  // checks in User; the reply constructors map no text to them.
  PasswordTooShort,
  AlreadySignedUp,
  DeviceNotRegistered,
  UserNotFound,
  TooManyAttempts,
};

struct RegisterDeviceResponse : Response {
  explicit RegisterDeviceResponse(std::string responseText);

  // Stays empty when the request failed; CreateNewDeviceAndUseIt then saves nothing.
  std::string deviceToken;
};

struct SignupAnonResponse : Response {
  explicit SignupAnonResponse(std::string responseText);

  std::string userToken;
  std::string jwtPassphrase;
};

struct RegisteInstallResponse : Response {
  explicit RegisteInstallResponse(std::string responseText);

  // True only for a failed reply with that exact error, so IsResultOk is false whenever this is
  // true.
  bool isDuplicateInstall = false;
};

/// The reply to something that a parent typed.
struct UserResponse : Response {
  using Response::Response;
  /// The local reply of a check that failed.
  explicit UserResponse(UserErrorType failure) : Response(GetFailureResponse(true)), userErrorType(failure) {}

  UserErrorType userErrorType = UserErrorType::None;
};

struct LoginResponse : UserResponse {
  using UserResponse::UserResponse;
  explicit LoginResponse(std::string responseText);

  // An incomplete pair makes the reply an Error without clearing the half that came, so the result
  // has to be checked before either value is used.
  std::string userToken;
  std::string userJwtPassphrase;
};

// Brings no credentials: a linked account goes on with those already stored.
struct SignupLinkResponse : UserResponse {
  using UserResponse::UserResponse;
  explicit SignupLinkResponse(std::string responseText);
};

struct SendResetPasswordLinkResponse : UserResponse {
  using UserResponse::UserResponse;
  explicit SendResetPasswordLinkResponse(std::string responseText);

  /// The service has no account with that address.
  bool isUnknownEmail = false;
};

struct GetGameDataResponse : Response {
  explicit GetGameDataResponse(std::string responseText);

  // Declared before hasData, whose initializer reads it; swapping the two would test a string that
  // is not built yet.
  std::string gameDataJson;
  bool hasData = false;
};

}  // namespace zumi
