#pragma once

#include <string>

#include "cloud/windows/cloud_window.h"

namespace zumi {

class SignIn : public CloudWindow {
 public:
  void OnTapSignIn();
  void OnForgotPasswordClick();

 private:
  void SignInInternal();

  Ref<InputField> emailInputField;
  Ref<InputField> passwordInputField;

  DESCRIBE(SignIn, CloudWindow, emailInputField, passwordInputField, OnTapSignIn, OnForgotPasswordClick)
};

/// Links the device's anonymous user to an e-mail address and a password.
class SignUp : public CloudWindow {
 public:
  void OnTapSignUp();
  void PrivacyPolicy();
  void TermsOfUse();

 private:
  void SignUpInternal();

  Ref<InputField> _emailInputField;
  Ref<InputField> _passwordInputField;

  DESCRIBE(SignUp, CloudWindow, _emailInputField, _passwordInputField, OnTapSignUp, PrivacyPolicy, TermsOfUse)
};

class ForgotPassword : public CloudWindow {
 public:
  /// Opens the window with the address filled in.
  static void Show(const std::string& email);
  void OnTapEmailMe();

 private:
  void EmailMeInternal();
  void OnReply(const SendResetPasswordLinkResponse& reply);

  Ref<InputField> emailInputField;

  DESCRIBE(ForgotPassword, CloudWindow, emailInputField, OnTapEmailMe)
};

/// Asks for a mail that tells how to manage the account's devices.
class ManageDevices : public CloudWindow {
 public:
  void OnSendButtonClick();
  void OnCloseButtonClick() { CloseWindow(); }

 private:
  void OnReply(const Response& reply);

  DESCRIBE(ManageDevices, CloudWindow, OnSendButtonClick, OnCloseButtonClick)
};

}  // namespace zumi
