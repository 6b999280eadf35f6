/*
 * Splits pointer input between this view and the enclosing one by comparing the two axes of the
 * movement.
 */
#include "shell/fitting/inner_scroll_rect.h"

namespace zumi {

REGISTER_COMPONENT(InnerScrollRect)

void InnerScrollRect::OnCreate() {
  if (const Ref<Node> parent = GetNode().Parent()) _parentScrollRect = parent->GetComponentInParent<ScrollView>();
}

bool InnerScrollRect::BelongsToParent(Vec2 movement) const {
  const Vec2 distance = glm::abs(movement);
  // For a horizontal view a movement of (3, -8) goes to the parent, since 3 < 8; equal distances
  // stay here.
  return _parentScrollRect && (IsHorizontal() ? distance.x < distance.y : distance.y < distance.x);
}

void InnerScrollRect::OnPotentialDrag(const PointerEvent& event) {
  ScrollView::OnPotentialDrag(event);
  // The direction of the drag is not settled yet, so both views are told.
  if (_parentScrollRect) _parentScrollRect->OnPotentialDrag(event);
}

void InnerScrollRect::OnBeginDrag(const PointerEvent& event) {
  // Decided once and kept until the drag ends, so that the view that got the beginning also gets
  // the end, however the pointer turns.
  _isAffectingParent = BelongsToParent(event.delta);
  _isAffectingParent ? _parentScrollRect->OnBeginDrag(event) : ScrollView::OnBeginDrag(event);
}

void InnerScrollRect::OnDrag(const PointerEvent& event) {
  _isAffectingParent ? _parentScrollRect->OnDrag(event) : ScrollView::OnDrag(event);
}

void InnerScrollRect::OnEndDrag(const PointerEvent& event) {
  _isAffectingParent ? _parentScrollRect->OnEndDrag(event) : ScrollView::OnEndDrag(event);
}

void InnerScrollRect::OnWheel(const PointerEvent& event) {
  BelongsToParent(event.delta) ? _parentScrollRect->OnWheel(event) : ScrollView::OnWheel(event);
}

}  // namespace zumi
