#pragma once

#include "shell/windows/window.h"

namespace zumi {

class WindowWithCat;

/// Five faces to choose from. A happy one asks the store for a review; an unhappy one ends the asking for good.
class RateUs : public Window {
 public:
  static inline Event<> HideRateUsForeverHandler;
  /// Raised, always with false, when the window starts closing.
  Event<bool> OnButtonClick;

  static Ref<Window> OpenWindow();

  void OnEmojiClick(int number);
  void OnCloseButtonClick();
  void CloseWindow() override;

 private:
  void OnCreate() override;
  void OnStart() override;

  Ref<WindowWithCat> _windowWithCat;
  bool _isClosing = false;

  DESCRIBE(RateUs, Window, _windowWithCat, OnEmojiClick, OnCloseButtonClick)
};

}  // namespace zumi
