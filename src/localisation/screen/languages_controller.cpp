/*
 * Runs the languages screen as one grid with two levels: the countries, and the languages of a
 * country that has several. A tap either opens the second level, closes the screen because nothing
 * would change, or stores the choice and loads the first scene again. Whether the back button is
 * active is the only record of the level shown.
 */
#include "localisation/screen/languages_controller.h"

#include "localisation/localization_manager.h"
#include "localisation/screen/flag_cube_controller.h"
#include "platform/motion/tweens.h"
#include "platform/scene/scenes.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "shell/utils/screen.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

constexpr float kEntranceSeconds = 0.4f;
constexpr float kCloseButtonScale = 0.7f;

void PopIn(Ref<Node> node, float delay, float scale) {
  Tweens::Stop(node);
  // The delay holds back only the growing, so the node must be hidden at once. Stopping its
  // earlier tweens first keeps them from changing the scale meanwhile.
  node->SetLocalScale(Vec2(0));
  Tweens::ScaleTo(node, Vec2(scale), {.time = kEntranceSeconds, .delay = delay, .ease = Ease::OutBack});
}

bool IsCurrent(const Country& country, const SupportedLanguage& language) {
  const LocalizationManager& manager = *LocalizationManager::instance;
  // Both must match, because the same language can be offered in several countries.
  return country == manager.currentCountry && language.languageKey == manager.currentLanguage.languageKey;
}

}  // namespace

REGISTER_COMPONENT(LanguagesController)

void LanguagesController::OnCreate() {
  FlagCubeController::OnTapLanguage.Subscribe(this, &LanguagesController::OnTapTile);
  WindowManager::OnBackButtonAction.Subscribe(this, [this](bool& isUsedUp) {
    isUsedUp = true;
    // On the level of languages, back returns to the countries; on the first level it closes the
    // screen.
    _backButton->IsActiveSelf() ? OnTapBack() : Close();
  });
  FitToScreen();
}

void LanguagesController::OnStart() {
  ShowCountries();
  PopIn(FlagsContainer, 0, 1);
  for (const Ref<Node>& node : {_bg, _title})
    Tweens::FadeFrom(node, 0, {.time = kEntranceSeconds, .ease = Ease::Linear});
  // The delay equals the entrance time, so the close button appears once the grid has finished
  // growing.
  PopIn(_xButton, kEntranceSeconds, kCloseButtonScale);
}

void LanguagesController::Close() { Scenes::Unload(GetNode().GetScene()->Name()); }

void LanguagesController::OnTapBack() { ShowCountries(); }

void LanguagesController::FitToScreen() {
  // In portrait the resolution and columns designed in the scene stay.
  if (!Utils::IsLandscape()) return;
  GetComponent<CanvasScaler>()->SetReferenceResolution(_landscapeResolution);
  FlagsContainer->GetComponent<GridLayoutGroup>()->SetColumns(_landscapeColumns);
}

void LanguagesController::ShowCountries() {
  FlagsContainer->DestroyChildren();
  const LocalizationManager& manager = *LocalizationManager::instance;
  for (const auto& [country, languages] : manager.supportedCountries) {
    // Countries without languages get no tile, so OnTapTile can rely on a first language.
    if (!languages.empty()) AddTile(country, languages, country == manager.currentCountry);
  }
  _backButton->SetActive(false);
}

void LanguagesController::ShowLanguagesOf(const FlagCubeController& tile) {
  FlagsContainer->DestroyChildren();
  for (const SupportedLanguage& language : tile.languages) {
    AddTile(tile.country, {language}, IsCurrent(tile.country, language));
  }
  _backButton->SetActive(true);
}

void LanguagesController::AddTile(const Country& country, const SupportedLanguages& languages, bool isSelected) {
  const Ref<FlagCubeController> tile = Instantiate<FlagCubeController>(FlagCubeTemplate, FlagsContainer);
  tile->GetNode().SetName(country.title);
  tile->Sync(country, languages);
  isSelected ? tile->Select() : tile->Deselect();
}

void LanguagesController::OnTapTile(FlagCubeController& tile) {
  if (tile.languages.size() > 1) return ShowLanguagesOf(tile);
  if (IsCurrent(tile.country, tile.languages.front())) return Close();
  LocalizationManager::instance->SetLanguage(tile.country, tile.languages.front());
  // Labels take their texts when they are created, so the scene has to be loaded again for the new
  // language to show.
  Scenes::Load(Scenes::Loaded().front()->Name());
}

}  // namespace zumi
