#pragma once

#include <functional>

#include "shell/windows/window.h"

namespace zumi {

/// A window of a creative, pop-up or page, whose panel springs in from half its size and out again.
class CreativeWindow : public Window {
 public:
  void CloseWindow() override;
  virtual void OnCTAButtonClick() = 0;
  virtual void OnCloseButtonClick() = 0;

 protected:
  bool IsClosing() const { return _isClosing; }
  void TweenIn();
  void TweenOut(std::function<void()> onFinish);

  Ref<Node> _window;

 private:
  bool _isClosing = false;

  DESCRIBE(CreativeWindow, Window, _window, OnCTAButtonClick, OnCloseButtonClick)
};

}  // namespace zumi
