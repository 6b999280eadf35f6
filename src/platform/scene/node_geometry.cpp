/*
 * Turns a node's placement into a local rectangle and a world transform. The setters write the
 * placement or `_swell` and flag the node and its descendants as stale; `Resolved` recomputes
 * `_rect` and `_toWorld` and clears the flag. Anchor, pivot and size changes also pass through
 * `MarkShapeChanged`, which gives the node and its ancestors a new version.
 */
#include "platform/scene/node.h"

namespace zumi {

void Node::SetPlacement(const Placement& placement) {
  _placement = placement;
  MarkStale();
  MarkShapeChanged();
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
  if (_placement.anchorMin == min && _placement.anchorMax == max) return;
  _placement.anchorMin = min;
  _placement.anchorMax = max;
  SetPlacement(_placement);
}

void Node::SetPivot(Vec2 pivot) {
  if (std::exchange(_placement.pivot, pivot) != pivot) SetPlacement(_placement);
}

void Node::SetSizeDelta(Vec2 sizeDelta) {
  if (std::exchange(_placement.sizeDelta, sizeDelta) != sizeDelta) SetPlacement(_placement);
}

void Node::SetAnchoredPosition(Vec2 position) {
  _placement.anchoredPosition = position;
  MarkStale();
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
  SetSizeDelta(max - min);
  // The size must be set first, as it is read back here. Offsets (10, 0) and (110, 50) with pivot
  // 0.5 give size (100, 50) and position (60, 25).
  SetAnchoredPosition(min + SizeDelta() * Pivot());
}

void Node::Stretch() {
  SetAnchors(Vec2(0), Vec2(1));
  SetOffsets(Vec2(0), Vec2(0));
}

// Inverts the size formula in `Resolved`: under a parent 800 wide with anchors 0.25 to 0.75, a
// width of 500 is stored as 500 - 400 = 100.
void Node::SetSize(Vec2 size) { SetSizeDelta(_parent ? size - _parent->Size() * (AnchorMax() - AnchorMin()) : size); }

void Node::SetLocalScale(Vec2 scale) {
  _placement.scale = scale;
  MarkStale();
}

void Node::SetLocalRotation(float degrees) {
  _placement.rotation = degrees;
  MarkStale();
}

void Node::SetMirrored(bool mirrored) {
  _placement.mirrored = mirrored;
  MarkStale();
}

void Node::SetSwell(float factor) {
  _swell = factor;
  MarkStale();
}

Vec2 Node::WorldScale() const { return _parent ? _parent->WorldScale() * LocalScale() : LocalScale(); }

float Node::WorldRotation() const {
  return _parent ? _parent->WorldRotation() + _parent->TurnDirection() * LocalRotation() : LocalRotation();
}

void Node::SetWorldRotation(float degrees) {
  SetLocalRotation(_parent->TurnDirection() * (degrees - _parent->WorldRotation()));
}

// Two mirrorings cancel out, so only an odd number of them along the parent chain counts.
bool Node::IsMirroredInWorld() const { return IsMirrored() != (_parent && _parent->IsMirroredInWorld()); }

void Node::MarkShapeChanged() {
  static std::uint64_t lastVersion = 0;
  ++lastVersion;
  for (Node* node = this; node; node = node->_parent) node->_shapeVersion = lastVersion;
}

Vec2 Node::AnchorPoint() const {
  if (!_parent) return Vec2(0);
  const Placement& p = _placement;
  return _parent->LocalRect().At(
      {Lerp(p.anchorMin.x, p.anchorMax.x, p.pivot.x), Lerp(p.anchorMin.y, p.anchorMax.y, p.pivot.y)});
}

void Node::MarkStale() {
  // Stopping early relies on a stale node having only stale descendants.
  if (std::exchange(_isStale, true)) return;
  for (const auto& child : _children) child->MarkStale();
}

const Node& Node::Resolved() const {
  const Placement& p = _placement;
  const Rect outer = _parent ? _parent->LocalRect() : Rect();
  const float width = outer.width * (p.anchorMax.x - p.anchorMin.x) + p.sizeDelta.x;
  const float height = outer.height * (p.anchorMax.y - p.anchorMin.y) + p.sizeDelta.y;
  // Puts the pivot at the local origin: width 100 with pivot 0.25 spans -25 to 75.
  _rect = {-width * p.pivot.x, -height * p.pivot.y, width, height};

  const Vec2 scale{p.scale.x * (p.mirrored ? -_swell : _swell), p.scale.y * _swell};
  const Affine local = Affine::From(LocalPosition(), p.rotation, scale);
  // Reads the parent's matrix as it stands, so the parent must be up to date by now.
  _toWorld = _parent ? _parent->_toWorld * local : local;
  _isStale = false;
  return *this;
}

}  // namespace zumi
