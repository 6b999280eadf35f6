/*
 * Builds the end-of-session canvas and fills it with either the carousel or the more-games button
 * and widget areas. EndSessionLayout creates the canvas on start; the canvas picks its variant in
 * OnCreate and fills it in FillWhenReady. Other code reaches the carousel through FindCarousel,
 * which gives null until the canvas exists.
 */
#include "promotions/end_session/end_session_layout.h"

#include "catalogue/data/library_data_manager.h"
#include "platform/device/application.h"
#include "promotions/end_session/end_session_cards_controller.h"
#include "shell/constants.h"
#include "shell/settings/settings_manager.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/loading.h"
#include "shell/utils/session.h"

namespace zumi {

REGISTER_COMPONENT(EndSessionCanvas)
REGISTER_COMPONENT(EndSessionLayout)

void EndSessionCanvas::OnCreate() {
  // Without a SettingsManager in the editor the new variant is used, and the short-circuit below
  // keeps the null instance from being read.
  const bool isOpenedDirectly = Application::IsEditor() && !SettingsManager::instance;
  _useNewEndSession = isOpenedDirectly || SettingsManager::instance->ExtraSettings().useNewEndSession;
  SceneButtonsCanvasBase::OnCreate();

  _useNewEndSession ? InstantiateCardsController() : InstantiateCreativeWidgetsArea();
  FitCanvasScalerToScreen(!_useNewEndSession);
}

void EndSessionCanvas::InstantiateCardsController() {
  const TemplatePtr source = Utils::LoadFromResources<Template>(fmt::format(
      "{}/EndSessionCardsController_{}", Constants::Resources::ENDSESSION, EnumName(Utils::GetScreenType())));
  // Without a template for this screen type MyCardsController stays null, and FillWhenReady then
  // sends no request.
  if (source) MyCardsController = Instantiate<EndSessionCardsController>(source, GetNode());
}

void EndSessionCanvas::InstantiateCreativeWidgetsArea() {
  // The areas are the canvas's own children, so that they are fitted to the screen like its buttons.
  const Ref<Node> areas = Instantiate(_widgetAreasTemplate, GetNode());
  for (const Ref<Node>& area : areas->Children()) area->SetParent(GetNode(), false);
  // The holder goes only after its children have moved to the canvas, or they would be destroyed
  // with it.
  areas->Destroy();
}

Routine EndSessionCanvas::FillWhenReady() {
  // An editor run without a SoundManager creates the managers itself and waits for the catalogue,
  // which the reply's cards are looked up in.
  if (Application::IsEditor() && !SoundManager::instance) {
    co_await Utils::CreateManagers();
    while (!LibraryDataManager::Instance->IsReady()) co_await NextFrame();
  }

  if (!_useNewEndSession) {
    CreateDefaultButtons();
    FitButtonsToScreen(Utils::GetScreenType());
  } else if (MyCardsController) {
    MyCardsController->InitWithSimpleData();
  }
  _isReady = true;
}

void EndSessionCanvas::CreateDefaultButtons() {
  if (!EndSessionLayout::Instance->IsClearBottomLeftCalled())
    _moreGamesButton = CreateButton("MoreGamesButtonBottomLeft");
}

Ref<EndSessionCardsController> EndSessionLayout::FindCarousel() {
  return Instance && Instance->MyEndSessionCanvas ? Instance->MyEndSessionCanvas->MyCardsController : nullptr;
}

void EndSessionLayout::SetCanvasVisible(bool visible) {
  if (MyEndSessionCanvas) MyEndSessionCanvas->SetVisible(visible);
}

void EndSessionLayout::HideAndDestroy() {
  // The canvas was instantiated without this node as its parent, so it has to be destroyed
  // separately.
  if (MyEndSessionCanvas) MyEndSessionCanvas->GetNode().Destroy();
  MyEndSessionCanvas = nullptr;
  GetNode().Destroy();
}

void EndSessionLayout::ClearBottomLeft() {
  // The flag keeps CreateDefaultButtons from making the button later; the call below removes one
  // that already exists.
  _isClearBottomLeftCalled = true;
  if (MyEndSessionCanvas) MyEndSessionCanvas->ClearBottomLeft();
}

}  // namespace zumi
