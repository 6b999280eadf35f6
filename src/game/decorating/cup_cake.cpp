/*
 * Records where the cupcake's layers start, and its place and scale relative to a screen node.
 * SetStartAnchoredPositions has to run first, as the other two calls go through the node it
 * stores.
 */
#include "game/decorating/cup_cake.h"

namespace zumi {

REGISTER_COMPONENT(CupCake)

void CupCake::SetStartAnchoredPositions(Ref<Node> screenTransform) {
  _screenTransform = screenTransform;
  // Moved before the positions are read, so the recorded start includes the cake's height.
  frosting->GetNode().SetAnchoredPosition({0, cake->GetNode().Size().y});
  PlateStartAnchoredPosition = plate->GetNode().AnchoredPosition();
  CupStartAnchoredPosition = cup->GetNode().AnchoredPosition();
  FrostingStartAnchoredPosition = frosting->GetNode().AnchoredPosition();
}

void CupCake::SetLocalPositionRelateToScreen() {
  LocalPositionRelateToScreen = _screenTransform->ToLocal(GetNode().WorldPosition());
}

void CupCake::SetLocalScaleRelateToScreen() {
  LocalScaleRelateToScreen = GetNode().WorldScale() / _screenTransform->WorldScale();
}

}  // namespace zumi
