/*
 * Runs a window of several pages, of which _currentMode picks the visible one, and the button that
 * opens it. The OK button decides by the mode what comes next, and GoOnTo then updates the mode,
 * the dots and the page together. Sign-up and sign-in use the requests of CloudWindow, whose
 * success callback moves on or closes. The video starts once its page is showing and the player is
 * prepared, whichever comes last.
 */
#include "cloud/windows/connect_devices.h"

#include "cloud/account/user.h"
#include "platform/device/application.h"
#include "platform/media/video_player.h"
#include "platform/motion/tweens.h"
#include "platform/scene/scenes.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "shell/constants.h"
#include "shell/settings/app_settings.h"
#include "shell/sound/sound_manager.h"
#include "shell/windows/window_manager.h"

namespace zumi {

REGISTER_COMPONENT(ConnectDevices)
REGISTER_COMPONENT(OpenConnectDevicesButton)

void ConnectDevices::OnCreate() {
  CloudWindow::OnCreate();
  _videoPlayer = GetComponent<VideoPlayer>();
  // Subscribed before Prepare, so that a player that is ready at once is not missed.
  _videoPlayer->OnPrepared.Subscribe(this, [this] { PlayVideoIfDue(); });
  _videoPlayer->Prepare();
  ShowStep();

  // A signed-in user goes from Start straight to PostSignUp, two pages; others pass SignUp in
  // between, which makes three.
  const std::size_t stepCount = User::IsSignedUser() ? 2 : 3;
  for (std::size_t i = 0; i < _dots.size(); ++i) _dots[i]->GetNode().SetActive(i < stepCount);
  ShowDots();
}

void ConnectDevices::OnClickOkButton() {
  SoundManager::instance->Play("Library_ButtonClick");
  switch (_currentMode) {
    case Mode::Start:
      return LeaveStart();
    case Mode::SignUp:
      return WhenCloudIsFree([this] { SignUp([this] { GoOnTo(Mode::PostSignUp); }); });
    case Mode::SignIn:
      return WhenCloudIsFree([this] { SignIn([this] { CloseWindow(); }); });
    case Mode::PostSignUp:
      return CloseWindow();
    case Mode::OtherDeviceInstructions:
      return GoOnTo(Mode::SignIn);
  }
}

void ConnectDevices::LeaveStart() {
  // Tested first, since a signed-in user has no account to create and so meets no parental gate.
  if (User::IsSignedUser()) return GoOnTo(Mode::PostSignUp);
  if (!ShouldShowParentalGateIfUserNotSigned || Scenes::Active()->Name() == Constants::ScenesNames::ForParents)
    return GoOnTo(Mode::SignUp);
  WindowManager::instance->OpenPerentalControlWithAction(
      this, [this] { GoOnTo(Mode::SignUp); }, {}, true);
}

void ConnectDevices::SignUp(std::function<void()> onSuccess) {
  SendSignUp(*_signUpEmailInputField, *_signUpPasswordInputField, std::move(onSuccess));
}

void ConnectDevices::SignIn(std::function<void()> onSuccess) {
  SendSignIn(*_signInEmailInputField, *_signInPasswordInputField, std::move(onSuccess));
}

void ConnectDevices::GoOnTo(Mode mode) {
  // ShowStep reads the mode, so it has to be set first. The dot index counts moves: at PostSignUp
  // it is 1 for a user who was already signed in, and 2 after a sign-up.
  _currentMode = mode;
  IncrementActiveDot();
  ShowStep();
}

void ConnectDevices::IncrementActiveDot() {
  ++_currentActiveDotIndex;
  ShowDots();
}

void ConnectDevices::ShowDots() {
  for (std::size_t i = 0; i < _dots.size(); ++i) {
    _dots[i]->SetSprite(i == _currentActiveDotIndex ? _activeDotSprite : _inactiveDotSprite);
  }
}

void ConnectDevices::ShowStep() {
  _start->SetActive(_currentMode == Mode::Start);
  _signUp->SetActive(_currentMode == Mode::SignUp);
  _signIn->SetActive(_currentMode == Mode::SignIn);
  _postSignUp->SetActive(_currentMode == Mode::PostSignUp);
  _otherDeviceInstructions->SetActive(_currentMode == Mode::OtherDeviceInstructions);
  PlayVideoIfDue();
}

void ConnectDevices::PlayVideoIfDue() {
  // Called both when a page is shown and when the player is prepared; a call that comes too early
  // returns here, and the later one plays.
  if (_currentMode != Mode::PostSignUp || !_videoPlayer->IsPrepared()) return;
  _videoImage->SetTexture(_videoPlayer->GetTexture());
  _videoImage->SetEnabled(true);
  _videoPlayer->Play();
}

void ConnectDevices::OpenPrivacyPolicy() { Application::OpenUrl(AppSettings::Current().deployment.privacyPage); }

void ConnectDevices::OpenTermsOfUse() { WindowManager::instance->OpenWindow(Constants::WindowsNames::TermsOfUse); }

void ConnectDevices::ForgotPassword() {
  CloseWindow();
  WindowManager::instance->OpenWindow(Constants::WindowsNames::ForgotPassword);
}

void OpenConnectDevicesButton::OnCreate() {
  ButtonBase::OnCreate();
  _canvasGroup->SetAlpha(0);
}

Routine OpenConnectDevicesButton::SlideIn() {
  // With a position of (100, 40) and an offset of (80, 0) the slide begins at (180, 40) and ends
  // at (100, 40), taking 0.25 s after a wait of 0.5 s.
  Tweens::MoveFrom(GetNode(), GetNode().LocalPosition() + _animateInOffset, {.time = 0.25f, .delay = 0.5f});
  co_await NextFrame();
  _canvasGroup->SetAlpha(1);
}

void OpenConnectDevicesButton::OnClick() {
  WindowManager::instance->OpenWindow(Constants::WindowsNames::ConnectDevices);
}

}  // namespace zumi
