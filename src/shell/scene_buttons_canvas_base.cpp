/*
 * Makes a scene's corner buttons from templates and adapts them and their canvas to the screen. A
 * subclass sets up the scaler, creates its buttons and then fits them, since the fitting walks the
 * children present at that moment. Neither fitting step can be repeated on the same canvas: one
 * swaps the reference resolution and the other adds to the positions.
 */
#include "shell/scene_buttons_canvas_base.h"

#include <fmt/format.h>

#include "platform/scene/template.h"
#include "platform/ui/canvas.h"
#include "shell/constants.h"
#include "shell/fitting/screen_fitting.h"
#include "shell/utils/loading.h"

namespace zumi {
namespace {

constexpr float kPortraitTabletMatch = 0.745f;
constexpr float kLandscapeTabletMatch = 0.5f;
constexpr float kNotchClearance = 60;

}  // namespace

REGISTER_COMPONENT(SceneButtonsCanvasBase)

void SceneButtonsCanvasBase::SetVisible(bool visible) { GetComponent<Canvas>()->SetEnabled(visible); }

Ref<Node> SceneButtonsCanvasBase::CreateButton(const std::string& templateName) {
  // A template that did not load gives a null button, which DestroyButtonIfExists accepts.
  const TemplatePtr source =
      Utils::LoadFromResources<Template>(fmt::format("{}/{}", Constants::Resources::PREFABS, templateName));
  return source ? Instantiate(source, GetNode()) : nullptr;
}

// Takes the caller's own reference and clears it, so a second call does nothing.
void SceneButtonsCanvasBase::DestroyButtonIfExists(Ref<Node>& button) {
  if (button) button->Destroy();
  button = nullptr;
}

void SceneButtonsCanvasBase::FitCanvasScalerToScreen(bool changeMatchWidthOrHeightForIpad) {
  const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
  const ScreenType screen = Utils::GetScreenType();
  if (Utils::IsLandscape()) {
    const Vec2 portrait = scaler->ReferenceResolution();
    // Turns the portrait layout on its side: 1080 by 1920 becomes 1920 by 1080.
    scaler->SetReferenceResolution({portrait.y, portrait.x});
    scaler->SetMatch(changeMatchWidthOrHeightForIpad && screen == ScreenType::LandscapeTablet ? kLandscapeTabletMatch
                                                                                              : 1);
  } else {
    scaler->SetMatch(changeMatchWidthOrHeightForIpad && screen == ScreenType::PortraitTablet ? kPortraitTabletMatch
                                                                                             : 0);
  }
}

void SceneButtonsCanvasBase::FitButtonsToScreen(ScreenType screenType) {
  // Other screen types keep the template's positions.
  if (screenType != ScreenType::VeryWide && screenType != ScreenType::VeryTall) return;
  for (const Ref<Node>& button : GetNode().Children()) {
    // A button that places itself by the screen would otherwise do so on its first run, after this.
    if (const auto fitter = button->GetComponent<UniversalRectTransfromToScreen>()) fitter->EnsureApplied();
    Vec2 position = button->AnchoredPosition();
    float& distance = screenType == ScreenType::VeryWide ? position.x : position.y;
    // Pushes away from zero on the long axis: -40 becomes -100 and 40 becomes 100. An offset of
    // exactly 0 moves to 60.
    distance += distance < 0 ? -kNotchClearance : kNotchClearance;
    button->SetAnchoredPosition(position);
  }
}

}  // namespace zumi
