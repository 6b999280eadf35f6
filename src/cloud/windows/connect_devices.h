/*
 * Declares a paged window whose pages, dots and video follow one mode, and a button that opens it.
 * The window begins at Mode::Start and moves on through its OK button. The mode and the dot index
 * change together in GoOnTo, so new steps belong there.
 */
#pragma once

#include <vector>

#include "cloud/windows/cloud_window.h"
#include "platform/media/sprite.h"
#include "shell/button_base.h"

namespace zumi {

class CanvasGroup;
class Image;
class RawImage;
class VideoPlayer;

/// Leads a parent, page by page, to an account that other devices can sign in to.
class ConnectDevices : public CloudWindow {
 public:
  enum class Mode { Start, SignUp, SignIn, PostSignUp, OtherDeviceInstructions };

  /// The one forward button of every page.
  void OnClickOkButton();
  void OpenPrivacyPolicy();
  void OpenTermsOfUse();
  void ForgotPassword();

  // Read when an unsigned user leaves the first page, so it can be changed until then. The gate is
  // skipped in the ForParents scene even when this is true.
  bool ShouldShowParentalGateIfUserNotSigned = true;

 private:
  void OnCreate() override;
  void LeaveStart();
  void SignUp(std::function<void()> onSuccess);
  void SignIn(std::function<void()> onSuccess);
  void GoOnTo(Mode mode);
  void IncrementActiveDot();
  void ShowDots();
  void ShowStep();
  void PlayVideoIfDue();

  Ref<Node> _start, _signUp, _postSignUp, _otherDeviceInstructions, _signIn;
  Ref<InputField> _signUpEmailInputField, _signUpPasswordInputField;
  Ref<InputField> _signInEmailInputField, _signInPasswordInputField;
  Ref<RawImage> _videoImage;
  SpritePtr _activeDotSprite, _inactiveDotSprite;
  // In the order of the steps; dots beyond the number of steps for this user are hidden.
  std::vector<Ref<Image>> _dots;

  Mode _currentMode = Mode::Start;
  // An index past the end of _dots leaves no dot active.
  std::size_t _currentActiveDotIndex = 0;
  Ref<VideoPlayer> _videoPlayer;

  DESCRIBE(ConnectDevices, CloudWindow, _start, _signUp, _postSignUp, _otherDeviceInstructions, _signIn,
           _signUpEmailInputField, _signUpPasswordInputField, _signInEmailInputField, _signInPasswordInputField,
           _videoImage, _activeDotSprite, _inactiveDotSprite, _dots, OnClickOkButton, OpenPrivacyPolicy, OpenTermsOfUse,
           ForgotPassword)
};

/// A corner button that slides in, and opens the connect-devices window.
class OpenConnectDevicesButton : public ButtonBase {
 private:
  void OnCreate() override;
  void OnStart() override { Start(SlideIn()); }
  void OnClick() override;
  Routine SlideIn();

  // Added to the button's own place to get where the slide begins; zero means no movement.
  Vec2 _animateInOffset{0};
  Ref<CanvasGroup> _canvasGroup;

  DESCRIBE(OpenConnectDevicesButton, ButtonBase, _animateInOffset, _canvasGroup)
};

}  // namespace zumi
