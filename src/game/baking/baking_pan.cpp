/*
 * Fits a straight line from height to scale when the pan leaves the disabled state, and applies it
 * on each update while the pan is interactable.
 */
#include "game/baking/baking_pan.h"

namespace zumi {

REGISTER_COMPONENT(BakingPan)

void BakingPan::OnStateChanged(State state) {
  Ingredient::OnStateChanged(state);
  if (std::exchange(_lastState, state) != State::Disabled) return;

  const Node& node = GetNode();
  const float scale = node.LocalScale().x, height = node.WorldPosition().y;
  const float rise = _silhouette->WorldPosition().y - height;
  // Keeps the division below away from a rise of about 0.
  const bool isLevel = std::abs(rise) < 1;
  _targetScale = isLevel ? scale : scale * _silhouette->WorldScale().x / node.WorldScale().x;
  // From scale 1 at height -200 to 0.6 at 200, `_a` is -0.4 / 400 = -0.001 and `_b` is 1 - 0.2 =
  // 0.8.
  _a = isLevel ? 0 : (_targetScale - scale) / rise;
  _b = scale - height * _a;
}

void BakingPan::OnUpdate() {
  if (IsInteractable()) GetNode().SetLocalScale(Vec2(GetBakingPanScale(GetNode().WorldPosition().y)));
}

Routine BakingPan::CompleteAfterSnap() {
  co_await Seconds(DistanceFromSilhouette() / SNAP_SPEED);
  SetInteractable(false);
  GetNode().SetParent(_silhouette->Parent());
  GetNode().SetSiblingIndex(1);
  CallOnAddIngredient();
}

}  // namespace zumi
