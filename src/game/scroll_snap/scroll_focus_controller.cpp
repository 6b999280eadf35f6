/*
 * Decides which point of a list has the focus and when the list snaps to it. Drags, wheel steps
 * and the scroll bar all lead to MovementFinished, which waits out the inertia, finds the nearest
 * point and then glides to it or, without snapping, only moves the focus. OnUpdate covers movement
 * for which no drag end arrives.
 */
#include "game/scroll_snap/scroll_focus_controller.h"

#include "platform/core/clock.h"

namespace zumi::ScrollSnap {

REGISTER_COMPONENT(ScrollFocusController)
REGISTER_COMPONENT(FocusedScrollBar)

void ScrollFocusController::MoveTo(ScrollPoint& point) {
  if (!_current || _current == &point) return _scrollMover->MoveTo(point.ScrollPosition());
  _current->Defocus();
  // Runs only if the glide reaches its end, so a replaced glide never focuses its point.
  _scrollMover->MoveTo(point.ScrollPosition(), [arrived = Ref(point)] { arrived->Focus(); });
  _current = point;
}

void ScrollFocusController::ChangeFocus(ScrollPoint& point) {
  if (_current == &point) return;
  if (_current) _current->Defocus();
  point.Focus();
  _current = point;
}

Ref<ScrollPoint> ScrollFocusController::FindNearest() const {
  if (_focusPoints.empty()) return nullptr;
  // The minimum of an empty range is undefined, hence the test above. Among equally near points
  // the first wins.
  return std::ranges::min(_focusPoints, {}, [](const Ref<ScrollPoint>& point) { return point->DistanceToFocus(); });
}

void ScrollFocusController::MovementFinished() {
  if (!_scrollRect) return;
  _inertiaWatchRoutine.StopRoutine();
  if (_snap && _scrollRect->HasInertia() && !VelocityBelowMinimum()) {
    const Ref self(this);
    // Comes back to this method once the list is slow, and then passes the velocity test.
    _inertiaWatchRoutine.ReplaceOrStartRoutine(Easing::Scheduler::DoWhen(
        [self] { return self && self->VelocityBelowMinimum(); }, [self] { self->MovementFinished(); }));
    return;
  }

  const Ref<ScrollPoint> nearest = FindNearest();
  if (!nearest) return;
  if (!_snap) return ChangeFocus(*nearest);
  OnBeforeSnapToScrollPoint.Raise(*nearest);
  MoveTo(*nearest);
}

void ScrollFocusController::OnScrollMove() {
  MovementStarted();
  _scrollPauseTime = 0;
}

void ScrollFocusController::SetPointsDirty() {
  for (const Ref<ScrollPoint>& point : _focusPoints) point->SetDirty(true);
}

void ScrollFocusController::OnPotentialDrag(const PointerEvent&) {
  // Must be read before MovementStarted, which stops the very routine it asks about.
  _isCaught = _inertiaWatchRoutine.IsRunning();
  MovementStarted();
}

void ScrollFocusController::OnBeginDrag(const PointerEvent&) {
  _isCaught = false;
  MovementStarted();
}

void ScrollFocusController::OnUpdate() {
  // Centred positions depend on the size of the view, so a change makes every point measure again.
  if (std::exchange(_size, GetNode().Size()) != GetNode().Size()) SetPointsDirty();

  // No drag ends when such a finger lifts, and the list would stay between two points.
  if (_isCaught && !Input::IsPointerHeld()) {
    _isCaught = false;
    if (!_scrollMover->Moving()) MovementFinished();
  }

  // An empty pause time compares as less than any number, so nothing happens until a wheel step
  // sets it to zero.
  if (_scrollPauseTime > _scrollTimeOut) {
    _scrollPauseTime.reset();
    MovementFinished();
  } else if (_scrollPauseTime) {
    *_scrollPauseTime += Time::Delta();
  }
}

Routine ScrollFocusController::SetFirst() {
  co_await EndOfFrame();
  if (!_first) co_return;
  _current = _first;
  _first->Focus();
  // Jumps there without a glide.
  _scrollMover->ScrollController().CenterOn(_first->GetNode());
}

}  // namespace zumi::ScrollSnap
