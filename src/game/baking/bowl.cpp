/*
 * Completes the bowl once the snap's travel and the ingredient's animation have had their time.
 */
#include "game/baking/bowl.h"

namespace zumi {

REGISTER_COMPONENT(Bowl)

void Bowl::OnSnapStarted() {
  Start(CompleteAfterAnimationEnd(_ingredientAnimation->Length() + DistanceFromSilhouette() / SNAP_SPEED));
}

Routine Bowl::CompleteAfterAnimationEnd(float animationTime) {
  co_await Seconds(animationTime);
  // Leaves the travel time alone: 1.2 - 1 = 0.2.
  _bowlIngredient->Destroy(animationTime - _ingredientAnimation->Length());
  CompleteAddToBowl();
}

}  // namespace zumi
