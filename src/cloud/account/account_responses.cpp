/*
 * Turns the service's reply texts into typed results. The Response base settles whether the
 * request succeeded; the constructors here then take their own fields from a successful reply, or
 * translate the error text of a failed one into a UserErrorType. Replies that must bring a pair of
 * credentials count as successful only when the pair is complete. Save data is decoded here as
 * well, with an empty string standing for none.
 */
#include "cloud/account/account_responses.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/hashes.h"
#include "platform/core/log.h"

namespace zumi {
namespace {

using enum UserErrorType;

// The error text has to match a key exactly, case included. "Invalid Email" is found in the login
// table, while "invalid email" would give Unknown.
UserErrorType ErrorTypeOf(const Response& response, const std::map<std::string, UserErrorType>& known) {
  if (response.IsResultOk()) return None;
  return known.contains(response.error) ? known.at(response.error) : Unknown;
}

/// Empty when the reply holds none.
std::string ReadGameData(const Json& data) {
  // Logs the reason and yields an empty string, so a caller sees unusable save data in the same
  // way as none.
  const auto fail = [](std::string_view message) {
    Log::Error("{}", message);
    return "";
  };
  const auto value = data.find("game_data");
  if (value == data.end()) return fail("Failed to get game_data (Key doesn't exist)");
  if (!value->is_string()) return fail("Failed to get game_data (gameDataObject is not a string)");
  const std::string base64 = *value;
  if (base64.empty()) return fail("Failed to get game_data (gameDataString is null or empty)");
  // The service's way of saying that nothing is stored: an ordinary answer, so it is not logged as
  // an error.
  if (base64 == "NO_DATA") return "";
  // Text that is not valid Base64 becomes empty here and falls through to the logged failure
  // below.
  const std::string text = Hashes::FromBase64(base64).value_or("");
  if (!text.empty()) return text;
  return fail("gameDataString is null or empty after Base64String to String conversion! gameDataBase64String[" +
              base64 + "]");
}

}  // namespace

RegisterDeviceResponse::RegisterDeviceResponse(std::string responseText)
    : Response(std::move(responseText), "RegisterDeviceResponse") {
  if (IsResultOk()) deviceToken = GetCredentialFromData("device_token");
}

SignupAnonResponse::SignupAnonResponse(std::string responseText)
    : Response(std::move(responseText), "SignupAnonResponse") {
  if (!IsResultOk()) return;
  userToken = GetCredentialFromData("user_token");
  jwtPassphrase = GetCredentialFromData("jwt_passphrase");
  // The result is checked again after the two reads. If it is no longer ok, both values are
  // cleared, so that no half of the pair is passed on.
  if (!IsResultOk()) userToken = jwtPassphrase = "";
}

// The reply remains a failure; the flag lets RegisterInstall tell this one error from the rest.
RegisteInstallResponse::RegisteInstallResponse(std::string responseText)
    : Response(std::move(responseText), "RegisteInstallResponse"),
      isDuplicateInstall(!IsResultOk() && error == "Duplicate install") {}

LoginResponse::LoginResponse(std::string responseText) : UserResponse(std::move(responseText), "LoginResponse") {
  userErrorType = ErrorTypeOf(*this, {{"Invalid Email", InvalidEmail},
                                      {"Invalid Password", InvalidPassword},
                                      {"Too many login attempts", TooManyAttempts},
                                      {"Invalid email or password", InvalidEmailOrPassword}});
  if (!IsResultOk()) return;
  userToken = GetCredentialFromData("user_token");
  userJwtPassphrase = GetCredentialFromData("jwt_passphrase");
  // ErrorTypeOf has set None for a successful reply, so a missing credential has to change both
  // the result and the error type, or the caller would see a failure without a reason.
  if (userToken.empty() || userJwtPassphrase.empty()) {
    resultType = ResultType::Error;
    userErrorType = Unknown;
  }
}

SignupLinkResponse::SignupLinkResponse(std::string responseText)
    : UserResponse(std::move(responseText), "SignupLinkResponse") {
  userErrorType = ErrorTypeOf(*this, {{"Invalid Email", InvalidEmail},
                                      {"Invalid Password", InvalidPassword},
                                      {"Email already exists", EmailAlreadyExists}});
}

SendResetPasswordLinkResponse::SendResetPasswordLinkResponse(std::string responseText)
    : UserResponse(std::move(responseText), "SendResetPasswordLinkResponse") {
  // Three texts share one error type, as the advice to the user is the same; isUnknownEmail below
  // singles out the first of them.
  userErrorType = ErrorTypeOf(
      *this, {{"Invalid Email", InvalidEmail},
              {"Invalid forgot password email", UnknownPleaseContactSupport},
              {"Failed to send email, please try again later or contact support #1", UnknownPleaseContactSupport},
              {"Failed to send email, please try again later or contact support #2", UnknownPleaseContactSupport}});
  isUnknownEmail = !IsResultOk() && error == "Invalid forgot password email";
}

// The data is read only when the result is ok. A successful reply can still have hasData false,
// when nothing was stored or the stored text could not be decoded.
GetGameDataResponse::GetGameDataResponse(std::string responseText)
    : Response(std::move(responseText), "GetGameDataResponse"),
      gameDataJson(IsResultOk() ? ReadGameData(*data) : ""),
      hasData(!gameDataJson.empty()) {}

}  // namespace zumi
