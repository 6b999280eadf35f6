/*
 * Opens the update popup in the layout for the current screen type and handles its two buttons.
 * Open hands the cover and the required flag to Init, which has to run before OnStart, because
 * OnStart loads the cover from what Init stored. Both buttons play the close animation first; the
 * call to action then goes on to the store, whose result decides whether the popup opens again.
 */
#include "catalogue/update/game_update_window.h"

#include "catalogue/data/library_data_manager.h"
#include "cloud/analytics/feature_events.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/motion/particle_system.h"
#include "promotions/slots/texture_component.h"
#include "shell/utils/screen.h"
#include "shell/windows/window_manager.h"
#include "shell/windows/window_with_cat.h"

namespace zumi {
namespace {

/// The bursts' gravity is given for a screen of this height.
constexpr float kReferenceHeight = 2048;

}  // namespace

REGISTER_COMPONENT(GameUpdateWindow)

void GameUpdateWindow::Open(const std::string& coverUrl, bool isRequired, bool isReopening) {
  // A popup that comes back after the store is not counted as another opening.
  if (!isReopening) GameUpdateEventDataFactory::Create(GameUpdateEventType::PopupOpen);
  const Ref<Window> window =
      WindowManager::instance->OpenWindow(fmt::format("GameUpdate/GameUpdate_{}", EnumName(Utils::GetScreenType())));
  if (!window) return Log::Error("Window is null!");
  const Ref<GameUpdateWindow> gameUpdateWindow = window.As<GameUpdateWindow>();
  if (!gameUpdateWindow) return Log::Error("gameUpdateWindow is null!");
  gameUpdateWindow->Init(coverUrl, isRequired);
}

void GameUpdateWindow::Init(std::string coverUrl, bool isRequired) {
  _coverUrl = std::move(coverUrl);
  _isRequired = isRequired;
  _closeButton->SetActive(!isRequired);
}

void GameUpdateWindow::OnCreate() { _windowWithCat->Init(); }

void GameUpdateWindow::OnStart() {
  _windowWithCat->PlayOpenAnimation();
  _textureComponent->LoadTexture(_coverUrl);
  FixBurstParticleSystemsGravity();
}

void GameUpdateWindow::FixBurstParticleSystemsGravity() {
  for (const Ref<ParticleSystem>& burst : _burstParticleSystems) {
    // On a screen 1024 high the gravity is halved. The current value is multiplied, so a second
    // call would scale it again; OnStart makes the one call.
    burst->SetGravity(burst->Gravity() * (Screen::Bounds().height / kReferenceHeight));
  }
}

void GameUpdateWindow::CloseWindow() {
  // A click during the open or close animation is dropped, so one visit cannot log two clicks or
  // start two closings.
  if (_windowWithCat->IsTweenInProgress()) return;
  GameUpdateEventDataFactory::Create(GameUpdateEventType::CloseButtonClick);
  Window::CloseWindow();
  // The window's end waits for the animation, which still needs the window's content on screen.
  _windowWithCat->PlayCloseAnimation([this] { CloseWindowEnd(); });
}

void GameUpdateWindow::OnCTAClick() {
  if (_windowWithCat->IsTweenInProgress()) return;
  GameUpdateEventDataFactory::Create(GameUpdateEventType::CTAButtonClick);
  _windowWithCat->PlayCloseAnimation([this] { GoToStore(); });
}

void GameUpdateWindow::GoToStore() {
  // The window is ended before the store opens, so the callback below captures copies of the cover
  // and the flag instead of this window.
  CloseWindowEnd();
  LibraryDataManager& catalogue = *LibraryDataManager::Instance;
  catalogue.OpenGameInStore(catalogue.GetCurrentGame(), true,
                            [coverUrl = _coverUrl, isRequired = _isRequired](bool didOpen) {
                              // An optional update comes back only when the store did not open; a
                              // required one comes back either way.
                              if (!didOpen || isRequired) Open(coverUrl, isRequired, true);
                            });
}

}  // namespace zumi
