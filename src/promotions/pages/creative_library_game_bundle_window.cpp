/*
 * Shows a bundle from the catalogue with an icon for each of its games, and opens its store
 * through a parental gate. Create opens the page and Init fills it; the button handler then relies
 * on the model and bundle that Init stored.
 */
#include "promotions/pages/creative_library_game_bundle_window.h"

#include "catalogue/data/library_data_manager.h"
#include "platform/core/log.h"
#include "platform/ui/label.h"
#include "promotions/slots/texture_component.h"
#include "shell/windows/window_manager.h"

namespace zumi {

REGISTER_COMPONENT(CreativeLibraryGameBundleWindow)
REGISTER_COMPONENT(CreativeLibraryGameBundleGameItem)

Ref<CreativeLibraryGameBundleWindow> CreativeLibraryGameBundleWindow::Create(int gameBundleId,
                                                                             CreativeModelPtr creativeModel) {
  const auto page = Open<CreativeLibraryGameBundleWindow>("CreativeLibraryGameBundleWindow");
  if (page) page->Init(gameBundleId, std::move(creativeModel));
  return page;
}

// If the id is no bundle or is not in the catalogue, the page stays open without content and
// _gameBundle stays null, so a click only logs an error.
void CreativeLibraryGameBundleWindow::Init(int gameBundleId, CreativeModelPtr creativeModel) {
  _creativeModel = std::move(creativeModel);
  if (!LibraryGame::IsGameBundle(gameBundleId)) return Log::Error("This is not a gameBundleId[{}]", gameBundleId);
  _gameBundle = LibraryDataManager::Instance->GetGame(gameBundleId);
  if (!_gameBundle) return Log::Error("gameBundle is null for gameBundleId[{}]", gameBundleId);

  const LibraryData& data = *LibraryDataManager::Instance->CurrentData();
  Present(*_gameBundle, _gameBundleIcon,
          data.GetLocalizationText(data.regularStructure.gameBundleWindow.buttonTextKey));
  for (const int gameId : _gameBundle->games) {
    Instantiate<CreativeLibraryGameBundleGameItem>(_gameItemTemplate, _gamesParent)->SetGame(gameId);
  }
  // The layout is applied after the loop, once _gamesParent holds its items.
  ApplyIconsLayout(_iconsLayouts, *_gamesParent, *_gamesSection);
  _gamesTitle->SetText(data.GetLocalizationText("library_gamebundlepage_games_title", "Games"));
}

void CreativeLibraryGameBundleWindow::OnCTAButtonClick() {
  if (IsClosing()) return;
  if (!_gameBundle) return Log::Error("_gameBundle is null!");
  NoteCTAClick();
  // The click only hands this action over; the event and the store wait until the parental control
  // runs it.
  const auto openStore = [this] {
    _creativeModel->SendAnalyticsEventIfNeeded(CreativeEventType::PassParentalGate);
    _gameBundle->OpenBundleAppStore();
  };
  WindowManager::instance->OpenPerentalControlWithAction(this, openStore, {}, true);
}

void CreativeLibraryGameBundleGameItem::SetGame(int gameId) {
  const LibraryGamePtr game = LibraryDataManager::Instance->GetGame(gameId);
  // An unknown game is passed over without a log, but its item has already been instantiated and
  // stays among the icons.
  if (!game) return;
  if (game->iconUrl.empty()) return Log::Error("iconUrl is null or empty for gameId[{}]", gameId);
  _textureComponent->LoadTexture(game->iconUrl);
}

}  // namespace zumi
