/*
 * Gives the ingredients their own pictures, sounds and ways into the bowl. Clip events call the
 * picture setters; the AddToBowl overrides show the result without the base's fade and end in
 * CompleteAddToBowl, which frees the next ingredient.
 */
#include "game/baking/ingredient_kinds.h"

#include "game/image_extension.h"
#include "shell/sound/sound_manager.h"

namespace zumi {
namespace {

constexpr int kCorkChannel = 1;

}  // namespace

REGISTER_COMPONENT(Egg)
REGISTER_COMPONENT(FramedIngredient)
REGISTER_COMPONENT(Flour)
REGISTER_COMPONENT(Sugar)
REGISTER_COMPONENT(Milk)
REGISTER_COMPONENT(Butter)
REGISTER_COMPONENT(Vanila)

void Egg::OnCreate() {
  Ingredient::OnCreate();
  // Static, so without this the count would carry over from the last session.
  addedEggsCount = 0;
}

void Egg::BreakEgg() { ImageExtension::SetSpriteAtNativeSize(*GetComponent<Image>(), _item_eggBreak); }

void Egg::AddToBowl() {
  // Whichever egg comes first shows the first picture; the second swaps it for the other.
  const bool isFirst = ++addedEggsCount == 1;
  _bowlIngredient->SetActive(isFirst);
  _bowlIngredient2->SetActive(!isFirst);
  CompleteAddToBowl();
}

void FramedIngredient::SetFrame(int index) { GetComponent<Image>()->SetSprite(_frames.at(index)); }

void Butter::SetButterHolder() { ImageExtension::SetSpriteAtNativeSize(*GetComponent<Image>(), _item_butterHolder); }

void Butter::AddToBowl() {
  _bowlIngredient->SetActive(true);
  CompleteAddToBowl();
}

void Vanila::OpenVanila() { ImageExtension::SetSpriteAtNativeSize(*GetComponent<Image>(), _item_vanilaOpen); }

void Vanila::PlayOpenSound() {
  // Due after 0.7 seconds and stopped at 0.8, so about a tenth of a second is heard.
  SoundManager::instance->PlayDelayed(_openSound, 0.7f, 1, 1, kCorkChannel);
  Start(CutOpenSoundShort());
}

Routine Vanila::CutOpenSoundShort() {
  co_await Seconds(0.8);
  SoundManager::instance->Stop(kCorkChannel);
}

}  // namespace zumi
