#include "game/scroll_snap/eased_scroll_rect_mover.h"

#include "platform/ui/canvas.h"

namespace zumi::ScrollSnap {

REGISTER_COMPONENT(EasedScrollRectMover)

void EasedScrollRectMover::MoveTo(Vec2 scrollPosition, std::function<void()> onEndAnimation) {
  SetMoving(true);
  const auto setPosition = [controller = _scrollController](Vec2 position) {
    if (controller) controller->SetPosition(position);
  };
  const auto finish = [self = Ref(this), onEndAnimation = std::move(onEndAnimation)] {
    if (!self) return;
    self->SetMoving(false);
    if (onEndAnimation) onEndAnimation();
  };
  const Easing::TweenPtr glide =
      Easing::Tween::Get(setPosition, _scrollRect->NormalizedPosition(), scrollPosition, settings, finish);
  glide->Play();
  _scrollRoutine.ReplaceOrStartTween(glide);
}

void EasedScrollRectMover::AbortScrollMovement() {
  _scrollRoutine.StopRoutine();
  SetMoving(false);
}

void EasedScrollRectMover::SetMoving(bool moving) {
  _moving = moving;
  if (!_blockInputDuringScroll) return;
  _scrollRect->SetEnabled(!moving);
  _canvasGroup->SetBlocksRaycasts(!moving);
}

void EasedScrollRectMover::YieldToPointer() {
  if (!_blockInputDuringScroll) AbortScrollMovement();
}

}  // namespace zumi::ScrollSnap
