#pragma once

#include "platform/ui/image.h"

namespace zumi {

/// The cupcake that a session builds up in layers, and then carries to the photographer.
class CupCake : public Component {
 public:
  Ref<Image> plate, cake, cup, frosting;
  Ref<Node> smoke;

  /// Where the decorations belong, once the cake is out of the oven.
  Vec2 PlateStartAnchoredPosition{0}, CupStartAnchoredPosition{0}, FrostingStartAnchoredPosition{0};
  /// Where and how large the next scene shows it.
  Vec2 LocalPositionRelateToScreen{0}, LocalScaleRelateToScreen{1};

  /// Also names the screen to which the two calls below relate.
  void SetStartAnchoredPositions(Ref<Node> screenTransform);
  void SetLocalPositionRelateToScreen();
  void SetLocalScaleRelateToScreen();

 private:
  Ref<Node> _screenTransform;

  DESCRIBE(CupCake, Component, plate, cake, cup, frosting, smoke)
};

}  // namespace zumi
