#pragma once

#include "game/baking/ingredient.h"

namespace zumi {

/// Holds the mixture, and is emptied into the pan as an ingredient is into it.
class Bowl : public Ingredient {
 private:
  std::string_view SilhouetteTag() const override { return "Bowl"; }
  void OnSnapStarted() override;
  Routine CompleteAfterAnimationEnd(float animationTime);

  DESCRIBE(Bowl, Ingredient)
};

}  // namespace zumi
