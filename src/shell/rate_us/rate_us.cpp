/*
 * Shows the rating window, picks its layout by orientation and acts on the chosen face. A face
 * above the limit starts the store review, and a lower one stores the wish not to be asked again
 * and tells the controls on screen. Both then close the window, as the close button does.
 */
#include "shell/rate_us/rate_us.h"

#include "cloud/analytics/feature_events.h"
#include "platform/device/preferences.h"
#include "shell/constants.h"
#include "shell/rate_us/rate_app.h"
#include "shell/utils/screen.h"
#include "shell/windows/window_manager.h"
#include "shell/windows/window_with_cat.h"

namespace zumi {
namespace {

// Faces 1 and 2 count as unhappy; 3 already goes to the store.
constexpr int kHighestUnhappyRating = 2;

}  // namespace

REGISTER_COMPONENT(RateUs)

Ref<Window> RateUs::OpenWindow() {
  return WindowManager::instance->OpenWindow(Utils::IsLandscape() ? "RateUs/RateUs_Landscape"
                                                                  : "RateUs/RateUs_Portrait");
}

void RateUs::OnCreate() { _windowWithCat->Init(); }

void RateUs::OnStart() {
  // CloseWindow may run before the first frame, and an opening would then clash with the closing
  // animation.
  if (!_isClosing) _windowWithCat->PlayOpenAnimation();
}

void RateUs::OnEmojiClick(int number) {
  if (_windowWithCat->IsTweenInProgress()) return;
  RateUsEventDataFactory::Create(RateUsEventType::EmojiClick, std::to_string(number));
  if (number > kHighestUnhappyRating) {
    // Started on the manager, as this window is about to close.
    WindowManager::instance->Start(Utils::RateAppDirect());
  } else {
    // The preference keeps the choice, while the event removes controls that already exist.
    Preferences::SetInt(Constants::PreferenceKeys::HIDE_RATE_US_FOREVER, 1);
    HideRateUsForeverHandler.Raise();
  }
  CloseWindow();
}

void RateUs::OnCloseButtonClick() {
  if (_windowWithCat->IsTweenInProgress()) return;
  RateUsEventDataFactory::Create(RateUsEventType::CloseClick);
  CloseWindow();
}

void RateUs::CloseWindow() {
  // The closing begins with a swell: started over by each back key, it would only ever grow.
  if (std::exchange(_isClosing, true)) return;
  Window::CloseWindow();
  _windowWithCat->PlayCloseAnimation([this] { CloseWindowEnd(); });
  OnButtonClick.Raise(false);
}

}  // namespace zumi
