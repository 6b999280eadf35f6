/*
 * Fills a tile from a country and its languages: Sync sets the flag, then the name or the number,
 * and last lifts the "still to come" look if at least one language is translated.
 */
#include "localisation/screen/flag_cube_controller.h"

#include <algorithm>

#include "localisation/localized_text.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"

namespace zumi {
namespace {

// A name that would have to shrink only a little is left at its own size.
constexpr float kShrunkNameWidth = 180;
constexpr float kLeastShrinking = 0.8f;

}  // namespace

REGISTER_COMPONENT(FlagCubeController)

SpritePtr FlagCubeController::LoadPicture(const std::string& assetName) {
  return Sprite::Load(std::string(FLAGS_RESOURCES_PATH) + assetName);
}

void FlagCubeController::Sync(const Country& shownCountry, const SupportedLanguages& shownLanguages) {
  country = shownCountry;
  languages = shownLanguages;
  _flag->SetSprite(LoadPicture(country.flagAssetName));
  languages.size() == 1 ? ShowName(languages.front()) : ShowCount();

  // Leaving here keeps the template's look and makes the tile untappable, so an untranslated
  // language cannot be chosen.
  if (std::ranges::none_of(languages, &SupportedLanguage::isLocalaized)) return _button->SetInteractable(false);
  _soon->SetActive(false);
  _flag->SetColor(Color::White());
  _text->SetColor(Color::White());
}

void FlagCubeController::ShowName(const SupportedLanguage& language) {
  const SpritePtr name = LoadPicture(language.textAssetName);
  _text->SetSprite(name ? name : LoadPicture("lang_en_text"));
  // The width is measured below, so the node must first take the size of its new picture.
  _text->SetNativeSize();
  Node& node = _text->GetNode();
  // A name 200 wide would need 0.9 and stays as it is; one 240 wide needs 0.75 and is shrunk to
  // 180.
  if (const float scale = kShrunkNameWidth / node.Size().x; scale < kLeastShrinking) node.SetLocalScale(Vec2(scale));
}

void FlagCubeController::ShowCount() {
  _text->GetNode().SetActive(false);
  _langsCountText->GetNode().SetActive(true);
  _langsCountText->ChangeText(
      LocalizationManager::instance->GetLocalizedSentence("languages").Filled({std::to_string(languages.size())}));
}

}  // namespace zumi
