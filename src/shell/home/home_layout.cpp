/*
 * Builds the home screen's corner buttons late, once the scene change is over and the catalogue is
 * ready or has been waited for long enough. HomeLayout runs that wait and then instantiates the
 * canvas, which makes and fits its own buttons when it starts. A promotion's claim on the corner
 * is kept as a flag on HomeLayout, so it works whether it comes before or after the canvas.
 */
#include "shell/home/home_layout.h"

#include "catalogue/data/library_data_manager.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "shell/screen_loader.h"
#include "shell/utils/session.h"

namespace zumi {

REGISTER_COMPONENT(HomeButtonsCanvas)
REGISTER_COMPONENT(HomeLayout)

void HomeButtonsCanvas::OnCreate() {
  SceneButtonsCanvasBase::OnCreate();
  FitCanvasScalerToScreen(true);
}

void HomeButtonsCanvas::OnStart() {
  // The fitting moves existing children, so the buttons come first, and the canvas reports itself
  // ready last.
  CreateDefaultButtons();
  FitButtonsToScreen(Utils::GetScreenType());
  _isReady = true;
}

void HomeButtonsCanvas::CreateDefaultButtons() {
  if (Utils::ShouldRateUsButtonBeVisible()) CreateRateUsButton();
  if (!HomeLayout::Instance->IsClearBottomRightCalled()) CreateMoreGamesButton();
}

Routine HomeLayout::CreateButtonsWhenReady() {
  // The wait below dereferences the loader, so the editor makes the managers first when there is
  // none.
  if (Application::IsEditor() && !ScreenLoader::instance) co_await Utils::CreateManagers();
  while (ScreenLoader::instance->IsLoadingScreen()) co_await NextFrame();
  for (float waited = 0; !LibraryDataManager::Instance->IsReady(); waited += Time::Delta()) {
    // After more than 3 seconds the buttons are made without the catalogue.
    if (waited > MAX_TIME_TO_WAIT) {
      Log::Error("HomeLayout: safeTimer > MAX_TIME_TO_WAIT");
      break;
    }
    co_await NextFrame();
  }
  _homeButtonsCanvas = Instantiate<HomeButtonsCanvas>(_canvasTemplate);
}

void HomeLayout::SetCanvasVisible(bool visible) {
  if (_homeButtonsCanvas) _homeButtonsCanvas->SetVisible(visible);
}

void HomeLayout::HideAndDestroy() {
  if (_homeButtonsCanvas) _homeButtonsCanvas->GetNode().Destroy();
  _homeButtonsCanvas = nullptr;
  GetNode().Destroy();
}

void HomeLayout::ClearBottomRight() {
  _isClearBottomRightCalled = true;
  if (_homeButtonsCanvas) _homeButtonsCanvas->ClearBottomRight();
}

}  // namespace zumi
