#pragma once

#include "game/baking/ingredient.h"

namespace zumi {

/// Is dragged into the oven and stays there. It shrinks as it rises, as if carried to the back of the room.
class BakingPan : public Ingredient {
 private:
  std::string_view SilhouetteTag() const override { return "BakingPan"; }
  void OnStateChanged(State state) override;
  void OnUpdate() override;
  void OnSnapStarted() override { Start(CompleteAfterSnap()); }
  Routine CompleteAfterSnap();
  float GetBakingPanScale(float yPosition) const { return std::max(_targetScale, _a * yPosition + _b); }

  float _targetScale = 1;  ///< At which it is as large as its silhouette.
  float _a = 0;            ///< The change of scale for each world unit of height.
  float _b = 1;            ///< The scale at height 0.
  State _lastState = State::Normal;

  DESCRIBE(BakingPan, Ingredient)
};

}  // namespace zumi
