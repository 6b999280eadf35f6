#pragma once

#include "game/easing/scheduler.h"
#include "game/scroll_snap/scroll_point.h"

namespace zumi {
class CanvasGroup;
}

namespace zumi::ScrollSnap {

/// Glides a scroll view to a position. A glide either shuts the pointer out or is ended by it.
class EasedScrollRectMover : public Component, public DragHandler {
 public:
  Easing::TweenSettings settings;

  /// A glide that is replaced or aborted never calls `onEndAnimation`.
  void MoveTo(Vec2 scrollPosition, std::function<void()> onEndAnimation = {});
  /// Along the vertical axis if the view has it, otherwise the horizontal.
  void MoveTo(float scrollPosition, std::function<void()> onEndAnimation = {});
  void MoveTo(const Node& target, std::function<void()> onEndAnimation = {});
  void AbortScrollMovement();
  void BlockScrollRectInput();
  void ResetScrollRectInput();
  bool Moving() const { return _moving; }
  ScrollRectController& ScrollController() const { return *_scrollController; }

  void OnPotentialDrag(const PointerEvent&) override { YieldToPointer(); }
  void OnBeginDrag(const PointerEvent&) override { YieldToPointer(); }

 private:
  void SetMoving(bool moving);
  void YieldToPointer();

  Ref<ScrollRectController> _scrollController;
  Ref<ScrollView> _scrollRect;
  Ref<CanvasGroup> _canvasGroup;
  bool _blockInputDuringScroll = true;

  Easing::UniqueRoutine _scrollRoutine;
  bool _moving = false;

  DESCRIBE(EasedScrollRectMover, Component, _scrollController, _scrollRect, _canvasGroup, _blockInputDuringScroll,
           settings)
};

}  // namespace zumi::ScrollSnap
