#pragma once

#include <optional>
#include <vector>

#include "game/scroll_snap/eased_scroll_rect_mover.h"

namespace zumi::ScrollSnap {

/// Keeps one of a list's points in focus. A list that is let go coasts until it is slow, then glides to the nearest.
class ScrollFocusController : public Component, public DragHandler, public WheelHandler {
 public:
  Event<ScrollPoint&> OnBeforeSnapToScrollPoint;

  Ref<ScrollPoint> GetCurrentItem() const { return _current; }
  /// The point is the current one at once, and gains the focus when the glide ends.
  void MoveTo(ScrollPoint& point);
  /// Nothing moves.
  void ChangeFocus(ScrollPoint& point);
  /// Empty for a list without points.
  Ref<ScrollPoint> FindNearest() const;

  void MovementStarted() { _inertiaWatchRoutine.StopRoutine(); }
  void MovementFinished();
  /// For movement that has no end of its own: it counts as finished after a pause.
  void OnScrollMove();
  void SetPointsDirty();

  void OnPotentialDrag(const PointerEvent&) override;
  void OnBeginDrag(const PointerEvent&) override;
  void OnEndDrag(const PointerEvent&) override { MovementFinished(); }
  void OnWheel(const PointerEvent&) override { OnScrollMove(); }

 private:
  void OnStart() override { Start(SetFirst()); }
  void OnUpdate() override;

  Routine SetFirst();
  bool VelocityBelowMinimum() const { return glm::length(_scrollRect->Velocity()) < _minVelocityForSnap; }

  Ref<ScrollView> _scrollRect;
  Ref<EasedScrollRectMover> _scrollMover;
  std::vector<Ref<ScrollPoint>> _focusPoints;
  Ref<ScrollPoint> _first;
  float _scrollTimeOut = 0.5f;
  bool _snap = true;
  float _minVelocityForSnap = 150;

  Ref<ScrollPoint> _current;
  std::optional<float> _scrollPauseTime;
  Easing::UniqueRoutine _inertiaWatchRoutine;
  bool _isCaught = false;  ///< A finger has stopped the list on its way, and has not dragged it since.
  Vec2 _size{0};

  DESCRIBE(ScrollFocusController, Component, _scrollRect, _scrollMover, _focusPoints, _first, _scrollTimeOut, _snap,
           _minVelocityForSnap, OnScrollMove)
};

/// Lets a list snap when its scroll bar is let go.
class FocusedScrollBar : public Component, public DragHandler {
 public:
  void OnEndDrag(const PointerEvent&) override { _focusController->MovementFinished(); }

 private:
  Ref<ScrollFocusController> _focusController;

  DESCRIBE(FocusedScrollBar, Component, _focusController)
};

}  // namespace zumi::ScrollSnap
