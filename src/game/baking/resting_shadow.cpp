/*
 * Fades a graphic out by how far its caster has moved from where it was first seen active.
 */
#include "game/baking/resting_shadow.h"

namespace zumi {

REGISTER_COMPONENT(RestingShadow)

float RestingShadow::Strength() {
  constexpr float kFadesFrom = 50, kGoneAt = 120;
  if (!_caster || !_caster->IsActiveAndEnabled()) return 0;
  const Vec2 place = GetNode().Parent()->ToLocal(_caster->GetNode().WorldBounds().Center());
  if (!_restingPlace) _restingPlace = place;
  // An offset of 85 units gives (120 - 85) / 70 = 0.5.
  return Clamp01((kGoneAt - glm::distance(place, *_restingPlace)) / (kGoneAt - kFadesFrom));
}

}  // namespace zumi
