#include "promotions/views/creative_window.h"

#include "platform/motion/tweens.h"

namespace zumi {

REGISTER_COMPONENT(CreativeWindow)

void CreativeWindow::CloseWindow() {
  if (std::exchange(_isClosing, true)) return;
  Window::CloseWindow();
  TweenOut([this] { CloseWindowEnd(); });
}

void CreativeWindow::TweenIn() {
  // It would replace the tween whose end destroys the window.
  if (_isClosing) return;
  Tweens::ScaleFrom(_window, Vec2(_window->LocalScale().x / 2), {.time = 0.1f, .ease = Ease::OutBack});
}

void CreativeWindow::TweenOut(std::function<void()> onFinish) {
  Tweens::ScaleTo(_window, Vec2(_window->LocalScale().x / 2), {.time = 0.2f, .ease = Ease::InBack})
      .Then(this, std::move(onFinish));
}

}  // namespace zumi
