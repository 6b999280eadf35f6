/*
 * Glides a scroll view by tweening its normalised position. The overloads for a number and a node
 * work out a full position and pass it to the first MoveTo, which marks the mover as moving, plays
 * the tween and clears the mark at its end. With input blocking on, that mark also switches the
 * view and its raycasts off and on.
 */
#include "game/scroll_snap/eased_scroll_rect_mover.h"

#include "platform/ui/canvas.h"

namespace zumi::ScrollSnap {

REGISTER_COMPONENT(EasedScrollRectMover)

void EasedScrollRectMover::MoveTo(Vec2 scrollPosition, std::function<void()> onEndAnimation) {
  SetMoving(true);
  const auto setPosition = [controller = _scrollController](Vec2 position) {
    // The tween may outlive the controller, so the reference is tested on each step.
    if (controller) controller->SetPosition(position);
  };
  const auto finish = [self = Ref(this), onEndAnimation = std::move(onEndAnimation)] {
    if (!self) return;
    // Cleared before the callback, which may start another glide and must not have its moving
    // state undone afterwards.
    self->SetMoving(false);
    if (onEndAnimation) onEndAnimation();
  };
  const Easing::TweenPtr glide =
      Easing::Tween::Get(setPosition, _scrollRect->NormalizedPosition(), scrollPosition, settings, finish);
  glide->Play();
  _scrollRoutine.ReplaceOrStartTween(glide);
}

void EasedScrollRectMover::MoveTo(float scrollPosition, std::function<void()> onEndAnimation) {
  // The other axis keeps its present position.
  Vec2 position = _scrollRect->NormalizedPosition();
  (_scrollRect->IsVertical() ? position.y : position.x) = scrollPosition;
  MoveTo(position, std::move(onEndAnimation));
}

void EasedScrollRectMover::MoveTo(const Node& target, std::function<void()> onEndAnimation) {
  MoveTo(_scrollController->GetCenteredNormalizedPosition(target), std::move(onEndAnimation));
}

void EasedScrollRectMover::AbortScrollMovement() {
  _scrollRoutine.StopRoutine();
  // Gives the input back here, because the stopped glide no longer reaches its own end.
  SetMoving(false);
}

void EasedScrollRectMover::SetMoving(bool moving) {
  _moving = moving;
  if (_blockInputDuringScroll) moving ? BlockScrollRectInput() : ResetScrollRectInput();
}

void EasedScrollRectMover::BlockScrollRectInput() {
  _scrollRect->SetEnabled(false);
  _canvasGroup->SetBlocksRaycasts(false);
}

void EasedScrollRectMover::ResetScrollRectInput() {
  _scrollRect->SetEnabled(true);
  _canvasGroup->SetBlocksRaycasts(true);
}

void EasedScrollRectMover::YieldToPointer() {
  if (!_blockInputDuringScroll) AbortScrollMovement();
}

}  // namespace zumi::ScrollSnap
