/*
 * Computes the pointer area of a graphic and reports culling only when the state flips.
 */
#include "platform/ui/graphic.h"

namespace zumi {

REGISTER_COMPONENT(Visual)
REGISTER_COMPONENT(Graphic)
REGISTER_COMPONENT(NonDrawingGraphic)

Rect Graphic::HitRect() const {
  const Rect& own = GetNode().LocalRect();
  // Each axis grows separately: 20x60 with a minimum of 44x44 becomes 44x60.
  const Vec2 half = glm::max(own.Size(), _minHitSize) / 2.f;
  return Rect::Between(own.Center() - half, own.Center() + half);
}

void Graphic::SetCulled(bool culled) {
  if (std::exchange(_isCulled, culled) != culled) OnCullStateChanged.Raise(culled);
}

}  // namespace zumi
