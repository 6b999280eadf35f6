/*
 * Runs a toast, the phone's quit dialog and a spinner. The toast is driven by its node's active
 * state: switching the node on starts the pop and the auto-close timer, and the end of the
 * shrinking switches it off.
 */
#include "shell/windows/notices.h"

#include "localisation/localized_text.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/device/android.h"
#include "platform/device/application.h"
#include "platform/engine.h"
#include "platform/motion/tweens.h"
#include "shell/fitting/screen_fitting.h"

namespace zumi {
namespace {

constexpr float kPopSeconds = 0.5f;
constexpr float kAutoCloseSeconds = 3;
constexpr float kSpinnerDegreesPerSecond = -100;

}  // namespace

REGISTER_COMPONENT(ZumiNotification)
REGISTER_COMPONENT(AndroidDialog)
REGISTER_COMPONENT(ClickBlockerLoadingCircle)

void ZumiNotification::Show(const std::string& massage) {
  // Off and on again makes `OnEnable` run even when a toast is showing, and switching off ends the
  // routines that still belong to the earlier text.
  GetNode().SetActive(false);
  GetNode().SetActive(true);
  _massage->ChangeText(massage);
}

void ZumiNotification::OnCreate() {
  // The frame's own scaler is created after this component, so the size it fits the frame to is taken from it here.
  if (const Ref<TransformScaler> scaler = _window->GetComponent<TransformScaler>()) scaler->FixScale();
  // Has to be read before `OnEnable` sets the scale to 0, or the toast would grow to nothing.
  _startScale = _window->LocalScale();
}

void ZumiNotification::OnEnable() {
  _window->SetLocalScale(Vec2(0));
  Tweens::ScaleTo(_window, _startScale, {.time = kPopSeconds, .ease = Ease::OutBack});
  _autoCloseRoutine = Start(CloseLater());
}

Routine ZumiNotification::CloseLater() {
  co_await Seconds(kAutoCloseSeconds);
  CloseWindow();
}

void ZumiNotification::CloseWindow() {
  _autoCloseRoutine.Stop();
  // A routine of its own, because the auto-close routine that may have called this has just been
  // stopped.
  Start(ShrinkAway());
}

Routine ZumiNotification::ShrinkAway() {
  const TweenHandle shrinking = Tweens::ScaleTo(_window, Vec2(0), {.time = kPopSeconds, .ease = Ease::InBack});
  while (shrinking.IsRunning()) co_await NextFrame();
  GetNode().SetActive(false);
}

void AndroidDialog::TakeTexts() {
  mTitle = Localized("android_dialog_title");
  mMessage = Localized("android_dialog_message", Application::ProductName());
  mYes = Localized("yes");
  mNo = Localized("no");
}

void AndroidDialog::ShowDialog() {
  if (Application::IsEditor()) return Log::Info("AndroidDialog.ShowDialog called in editor.");
  TakeTexts();
  Android::Current().ShowAlertDialog({mTitle, mMessage, mYes, mNo, this, Engine::Quit});
}

void ClickBlockerLoadingCircle::OnUpdate() {
  // A full turn takes 3.6 s at any frame rate: at 0.02 s a frame, each step is -2 degrees.
  GetNode().SetLocalRotation(GetNode().LocalRotation() + kSpinnerDegreesPerSecond * Time::Delta());
}

}  // namespace zumi
