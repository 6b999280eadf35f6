/*
 * Fills the page of a bundle and leads from its button to the store. Show looks the bundle up,
 * hands the parts common to all pages to Present, then builds one icon item per game and arranges
 * them. The bundle that Show keeps is the one OnCTAButtonClick acts on, so a click before a
 * successful Show just logs an error.
 */
#include "catalogue/pages/library_game_bundle_window.h"

#include "catalogue/data/library_data_manager.h"
#include "catalogue/screen/library_manager.h"
#include "catalogue/slots/library_texture_component.h"
#include "cloud/analytics/library_events.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/utils/screen.h"
#include "shell/windows/window_manager.h"

namespace zumi {

REGISTER_COMPONENT(LibraryGameBundleWindow)
REGISTER_COMPONENT(LibraryGameBundleGameItem)

void LibraryGameBundleWindow::OnStart() {
  if (Utils::GetScreenType() != ScreenType::Tall) return;
  _ctaImage->GetNode().SetAnchoredPosition({0, -223});
  _gameBundleIconParent->SetAnchoredPosition({0, -779});
}

void LibraryGameBundleWindow::Show(int gameBundleId, int referrerSectionId) {
  if (!LibraryGame::IsGameBundle(gameBundleId)) return Log::Error("This is not a gameBundleId[{}]", gameBundleId);
  GetNode().SetActive(true);
  const LibraryData& data = *LibraryDataManager::Instance->CurrentData();
  const LibraryGamePtr bundle = data.GetGame(gameBundleId);
  if (!bundle) return Log::Error("gameBundle is null for gameBundleId[{}]", gameBundleId);
  _gameBundle = bundle;

  Present(*bundle, _gameBundleIcon, data.GetLocalizationText(data.regularStructure.gameBundleWindow.buttonTextKey));
  RemoveChildren(*_gamesParent);
  for (const int gameId : bundle->games) {
    Instantiate<LibraryGameBundleGameItem>(_gameItemTemplate, _gamesParent)->SetGame(gameId);
  }
  // The layout is chosen by counting the children of _gamesParent, so the old icons must be
  // detached and the new ones in place by now.
  ApplyIconsLayout(_iconsLayouts, *_gamesParent, *_gamesSection);
  _gamesTitle->SetText(data.GetLocalizationText("library_gamebundlepage_games_title", "Games"));
  LibraryAnalyticsHelper::AddGamePageOpenEventToAnalytics(*bundle, referrerSectionId, false);
}

void LibraryGameBundleWindow::OnCTAButtonClick() {
  if (!_gameBundle) return Log::Error("_gameBundle is null!");
  LibraryManager::PlaySound(LibraryManager::kClickSound);
  LibraryEventDataFactory::CreateGamePageCTAClick();
  // The store opens from the action handed to the window manager, not from the click itself, and
  // the action reads _gameBundle when it runs.
  WindowManager::instance->OpenPerentalControlWithAction(
      this, [this] { _gameBundle->OpenBundleAppStore(); }, {}, false);
}

// An unknown game or an empty icon address leaves the item in place without a new picture. It
// still counts as a child, so a bundle of 4 games with one unknown still gets the layout for 4.
void LibraryGameBundleGameItem::SetGame(int gameId) {
  const LibraryGamePtr game = LibraryDataManager::Instance->GetGame(gameId);
  if (!game) return;
  if (game->iconUrl.empty()) return Log::Error("iconUrl is null or empty for gameId[{}]", gameId);
  _textureComponent->ReplaceTexture(game->iconUrl);
}

}  // namespace zumi
