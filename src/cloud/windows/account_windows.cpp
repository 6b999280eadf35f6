/*
 * Handles the taps in the windows for signing in, signing up, resetting a password and managing
 * devices. Handlers that need the cloud pass their work to WhenCloudIsFree, which drops a tap
 * while the window still waits for a reply. The request's callback comes from Awaiting, which
 * blocks clicks until the reply arrives or the window goes. Signing in and up leave error texts to
 * CloudWindow, while the other two windows read their replies in OnReply.
 */
#include "cloud/windows/account_windows.h"

#include "cloud/client/zumi_cloud_manager.h"
#include "localisation/localized_text.h"
#include "platform/core/log.h"
#include "platform/ui/input_field.h"
#include "shell/constants.h"
#include "shell/windows/window_manager.h"

namespace zumi {

REGISTER_COMPONENT(SignIn)
REGISTER_COMPONENT(SignUp)
REGISTER_COMPONENT(ForgotPassword)
REGISTER_COMPONENT(ManageDevices)

void SignIn::OnTapSignIn() {
  WhenCloudIsFree([this] { SignInInternal(); });
}

void SignIn::SignInInternal() {
  // A refused sign-in leaves the window open with what was typed, since the closing callback runs
  // on success alone.
  SendSignIn(*emailInputField, *passwordInputField, [this] { CloseWindow(); });
}

void SignIn::OnForgotPasswordClick() {
  WhenCloudIsFree([this] {
    CloseWindow();
    ForgotPassword::Show(emailInputField->Text());
  });
}

void SignUp::OnTapSignUp() {
  WhenCloudIsFree([this] { SignUpInternal(); });
}

void SignUp::SignUpInternal() {
  SendSignUp(*_emailInputField, *_passwordInputField, [this] { CloseWindow(); });
}

void SignUp::PrivacyPolicy() { WindowManager::instance->OpenWindow(Constants::WindowsNames::PrivacyPolicy); }

void SignUp::TermsOfUse() { WindowManager::instance->OpenWindow(Constants::WindowsNames::TermsOfUse); }

void ForgotPassword::Show(const std::string& email) {
  const Ref<ForgotPassword> window =
      WindowManager::instance->OpenWindow(Constants::WindowsNames::ForgotPassword).As<ForgotPassword>();
  // The reference is empty when the opened window is of another type; that window then stays open
  // without the address.
  if (!window) return Log::Error("window is not ForgotPassword!");
  window->emailInputField->SetText(email);
}

void ForgotPassword::OnTapEmailMe() {
  WhenCloudIsFree([this] { EmailMeInternal(); });
}

void ForgotPassword::EmailMeInternal() {
  ZumiCloudManager::Instance->SendResetPasswordLink(
      emailInputField->Text(), Awaiting([this](const SendResetPasswordLinkResponse& reply) { OnReply(reply); }));
}

void ForgotPassword::OnReply(const SendResetPasswordLinkResponse& reply) {
  // An address without an account reads like a success, so that the window does not tell which addresses have one.
  if (reply.IsResultOk() || reply.isUnknownEmail) return CloseWithSuccess(Localized("check_email_for_instructions"));
  // The error type is consulted for local replies alone; a failure from elsewhere gets the general
  // text.
  if (!reply.isLocalResponse) return ShowError(Localized("error_unknown"));
  switch (reply.userErrorType) {
    case UserErrorType::InvalidEmail:
      return ShowError(Localized("error_invalid_email"));
    case UserErrorType::AlreadySignedUp:
    case UserErrorType::DeviceNotRegistered:
    case UserErrorType::UserNotFound:
      return ShowError(Localized("error_unknown_restart"));
    default:
      return ShowError(Localized("error_unknown"));
  }
}

void ManageDevices::OnSendButtonClick() {
  WhenCloudIsFree([this] {
    ZumiCloudManager::Instance->SendManageDevicesEmail(Awaiting([this](const Response& reply) { OnReply(reply); }));
  });
}

void ManageDevices::OnReply(const Response& reply) {
  if (reply.IsResultOk()) return CloseWithSuccess(Localized("instructions_sent"));
  // Closes on failure too, unlike ForgotPassword, which stays open so that the address can be
  // corrected and sent again.
  CloseWindow();
  ShowError(reply.error == "TOO_MANY_FREQUENT_UPDATES" ? Localized("manage_devices_used_recently")
                                                       : Localized("error_unknown_contact_support"));
}

}  // namespace zumi
