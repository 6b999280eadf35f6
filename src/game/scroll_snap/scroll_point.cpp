/*
 * Converts between items and normalised scroll positions. The controller computes the position
 * that centres a node, each point caches its own, and distances are measured against the view's
 * current position. Setting a position raises OnValueChanged, through which dynamic points update
 * their distance.
 */
#include "game/scroll_snap/scroll_point.h"

#include "platform/ui/layout.h"

namespace zumi::ScrollSnap {

REGISTER_COMPONENT(ScrollRectController)
REGISTER_COMPONENT(ScrollPoint)
REGISTER_COMPONENT(DynamicScrollPoint)

Vec2 ScrollRectController::GetCenteredNormalizedPosition(const Node& target) const {
  // The bounds read below need a finished layout.
  Layout::Update();
  const Rect view = _scrollRect->Viewport().WorldBounds();
  const Vec2 hidden = _scrollRect->Content()->WorldBounds().Size() - view.Size();
  const Vec2 difference = view.Center() - target.WorldPosition();

  Vec2 position = _scrollRect->NormalizedPosition();
  // With 500 units hidden and a target 100 to the right of the centre, the difference is -100 and
  // the position rises by 0.2. An axis with less than one unit hidden gets 0, which also avoids a
  // division by zero.
  for (int axis : {0, 1}) position[axis] = hidden[axis] >= 1 ? position[axis] - difference[axis] / hidden[axis] : 0;
  return _scrollRect->GetMovement() == ScrollView::Movement::Unrestricted ? position : glm::clamp(position, 0.f, 1.f);
}

void ScrollRectController::SetPosition(Vec2 position) {
  if (_scrollRect->IsHorizontal()) _scrollRect->SetHorizontalNormalizedPosition(position.x);
  if (_scrollRect->IsVertical()) _scrollRect->SetVerticalNormalizedPosition(position.y);
  _scrollRect->OnValueChanged.Raise(_scrollRect->NormalizedPosition());
}

Vec2 ScrollPoint::ScrollPosition() {
  if (Dirty()) {
    _centeredPosition =
        GetNode().GetComponentInParent<ScrollRectController>()->GetCenteredNormalizedPosition(GetNode());
    // Stored so that Dirty() notices a later resize.
    _measuredSize = GetNode().Size();
    SetDirty(false);
  }
  return _centeredPosition;
}

void ScrollPoint::SetDirty(bool dirty) {
  // Set before the event, which is raised for false as well, so listeners can tell the two apart
  // through Dirty().
  _dirty = dirty;
  OnDirty.Raise();
}

void ScrollPoint::Focus() {
  _onFocus();
  OnFocus.Raise();
}

void ScrollPoint::Defocus() {
  _onFocusLost();
  OnFocusLost.Raise();
}

float ScrollPoint::DistanceToPosition(Vec2 position) {
  const Vec2 difference = position - ScrollPosition();
  const ScrollView& view = View();
  // A view that scrolls both ways has no single direction, so the distance is a plain length.
  if (view.IsHorizontal() == view.IsVertical()) return glm::length(difference);
  return view.IsHorizontal() ? difference.x : difference.y;
}

Routine DynamicScrollPoint::ReportFirstDistance() {
  // Once for the first picture, and again when the list has centred its first point.
  UpdateDistance(View().NormalizedPosition());
  co_await EndOfFrame();
  UpdateDistance(View().NormalizedPosition());
}

}  // namespace zumi::ScrollSnap
