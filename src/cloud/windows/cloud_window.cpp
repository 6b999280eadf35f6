/*
 * Gives the cloud windows their shared behaviour: frame size, a gate for requests, a click blocker
 * while a reply is due, and error texts. A tap runs through WhenCloudIsFree to an action, which
 * sends a request with a callback from Awaiting. That callback lifts the blocker before it hands
 * on the reply, so messages and closing come after the blocker is gone.
 */
#include "cloud/windows/cloud_window.h"

#include "cloud/account/user.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "localisation/localized_text.h"
#include "platform/ui/input_field.h"
#include "shell/utils/screen.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

constexpr float kPortraitTabletScale = 0.85f;
constexpr float kLandscapeScale = 0.65f;

std::string MessageFor(UserErrorType errorType) {
  switch (errorType) {
    case UserErrorType::InvalidEmail:
      return Localized("error_invalid_email");
    case UserErrorType::InvalidPassword:
      return Localized("error_invalid_password");
    case UserErrorType::InvalidEmailOrPassword:
      return Localized("error_invalid_email_or_password");
    case UserErrorType::EmailAlreadyExists:
      return Localized("error_email_exists");
    case UserErrorType::PasswordTooShort:
      return Localized("error_password_too_short", User::MINIMUM_PASSWORD_LENGTH);
    default:
      return Localized("error_unknown");
  }
}

// Awaiting keeps this closure in a const lambda, so it has to stay callable as const; marking it
// mutable would break the build.
auto OrShowError(std::function<void()> onSuccess) {
  return [onSuccess = std::move(onSuccess)](const UserResponse& reply) {
    reply.IsResultOk() ? onSuccess() : WindowManager::instance->ShowErrorMessage(MessageFor(reply.userErrorType));
  };
}

}  // namespace

REGISTER_COMPONENT(CloudWindow)

void CloudWindow::OnCreate() {
  Window::OnCreate();
  FitToScreen();
}

void CloudWindow::OnDestroy() {
  // The reply's callback does nothing once the window is gone, so the blocker has to be lifted
  // here. The test keeps a window that is not waiting from hiding a blocker raised by another.
  if (_isWaiting) SetWaiting(false);
  Window::OnDestroy();
}

void CloudWindow::FitToScreen() {
  const ScreenType screen = Utils::GetScreenType();
  // A screen that matches neither test keeps the scale its frame already has.
  if (IsLandscape(screen)) _window->SetLocalScale(Vec2(kLandscapeScale));
  if (screen == ScreenType::PortraitTablet) _window->SetLocalScale(Vec2(kPortraitTabletScale));
}

void CloudWindow::WhenCloudIsFree(std::function<void()> action) {
  if (!_isWaiting) ZumiCloudManager::Instance->TryPerformUserAction(this, std::move(action));
}

void CloudWindow::SetWaiting(bool isWaiting) {
  _isWaiting = isWaiting;
  isWaiting ? WindowManager::instance->ShowClickBlocker() : WindowManager::instance->HideClickBlocker();
}

void CloudWindow::SendSignUp(const InputField& email, const InputField& password, std::function<void()> onSuccess) {
  // Arguments are evaluated before the call, so the blocker is up before the request starts, and
  // even an immediate reply finds it to lift.
  ZumiCloudManager::Instance->SignupLink(email.Text(), password.Text(), Awaiting(OrShowError(std::move(onSuccess))));
}

void CloudWindow::SendSignIn(const InputField& email, const InputField& password, std::function<void()> onSuccess) {
  ZumiCloudManager::Instance->Login(email.Text(), password.Text(), Awaiting(OrShowError(std::move(onSuccess))));
}

void CloudWindow::ShowError(const std::string& text) { WindowManager::instance->ShowErrorMessage(text); }

void CloudWindow::CloseWithSuccess(const std::string& text) {
  CloseWindow();
  WindowManager::instance->ShowSuccessMessage(text);
}

}  // namespace zumi
