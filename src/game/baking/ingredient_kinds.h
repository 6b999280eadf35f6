/*
 * Declares the concrete ingredients, which differ in the silhouette tag they answer to, the
 * pictures their clips swap in and, for some, how they sound or enter the bowl. OnContactEnter
 * compares SilhouetteTag with the tag of the collider it meets, so a tag changed here has to
 * change on the silhouette too.
 */
#pragma once

#include <vector>

#include "game/baking/ingredient.h"
#include "platform/media/sprite.h"

// The described methods here are events of the ingredients' clips.

namespace zumi {

/// One of two, which share their pictures in the bowl.
class Egg : public Ingredient {
 private:
  void OnCreate() override;
  std::string_view SilhouetteTag() const override { return "Egg"; }
  void AddToBowl() override;
  void BreakEgg();

  // Shared by both eggs, which is how the second knows to show the other picture.
  static inline int addedEggsCount = 0;

  // Takes the place of _bowlIngredient once both eggs are in.
  Ref<Node> _bowlIngredient2;
  SpritePtr _item_eggBreak;

  DESCRIBE(Egg, Ingredient, _bowlIngredient2, _item_eggBreak, BreakEgg)
};

/// An ingredient whose container empties frame by frame.
class FramedIngredient : public Ingredient {
 private:
  void SetFrame(int index);

  // Indexed by the number that the clip passes to SetFrame; one past the end throws.
  std::vector<SpritePtr> _frames;

  DESCRIBE(FramedIngredient, Ingredient, _frames, SetFrame)
};

class Flour : public FramedIngredient {
 private:
  std::string_view SilhouetteTag() const override { return "Flour"; }

  DESCRIBE(Flour, FramedIngredient)
};

class Sugar : public FramedIngredient {
 private:
  std::string_view SilhouetteTag() const override { return "Sugar"; }

  DESCRIBE(Sugar, FramedIngredient)
};

class Milk : public Ingredient {
 private:
  std::string_view SilhouetteTag() const override { return "Milk"; }

  DESCRIBE(Milk, Ingredient)
};

class Butter : public Ingredient {
 private:
  std::string_view SilhouetteTag() const override { return "Butter"; }
  // Shows the butter at once, without the base's fade.
  void AddToBowl() override;
  void SetButterHolder();

  SpritePtr _item_butterHolder;

  DESCRIBE(Butter, Ingredient, _item_butterHolder, SetButterHolder)
};

class Vanila : public Ingredient {
 private:
  std::string_view SilhouetteTag() const override { return "Vanila"; }
  void PlayOpenSound() override;
  Routine CutOpenSoundShort();
  void OpenVanila();

  SpritePtr _item_vanilaOpen;

  DESCRIBE(Vanila, Ingredient, _item_vanilaOpen, OpenVanila)
};

}  // namespace zumi
