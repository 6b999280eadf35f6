#include "localisation/screen/languages_button.h"

#include "localisation/localization_manager.h"
#include "localisation/screen/flag_cube_controller.h"
#include "platform/scene/scenes.h"
#include "platform/ui/image.h"
#include "shell/constants.h"

namespace zumi {

REGISTER_COMPONENT(LanguagesButton)

void LanguagesButton::OnStart() {
  if (!LocalizationManager::instance) return;  // A scene opened directly in the editor starts before the managers.
  _flag->SetSprite(FlagCubeController::LoadPicture(LocalizationManager::instance->currentCountry.flagAssetName));
}

void LanguagesButton::OnClick() { Scenes::Load(Constants::ScenesNames::Languages, LoadSceneMode::Additive); }

}  // namespace zumi
