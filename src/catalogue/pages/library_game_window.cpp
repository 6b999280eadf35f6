/*
 * Fills the page of a single game and decides what its button does. Show looks the game up, passes
 * the parts common to all pages to Present, then replaces the skill chips left by the previous
 * game. It also keeps the game for OnCTAButtonClick, which needs it to tell the running app from
 * another one.
 */
#include "catalogue/pages/library_game_window.h"

#include "catalogue/data/library_data_manager.h"
#include "catalogue/pages/page_parts.h"
#include "catalogue/screen/library_manager.h"
#include "catalogue/slots/library_texture_component.h"
#include "cloud/analytics/library_events.h"
#include "platform/core/log.h"
#include "platform/ui/label.h"
#include "shell/settings/settings_manager.h"
#include "shell/utils/screen.h"

namespace zumi {

REGISTER_COMPONENT(LibraryGameWindow)

void LibraryGameWindow::OnStart() {
  if (!Utils::IsVeryTallScreen()) return;
  const Vec2 lift{0, 60};
  // The shift is added to the current positions, so it must be applied once. With both at y =
  // -300, the skills section goes up to -240 and _skillsCat down to -360; a second pass would
  // double the gap.
  _skillsSection->SetAnchoredPosition(_skillsSection->AnchoredPosition() + lift);
  _skillsCat->SetAnchoredPosition(_skillsCat->AnchoredPosition() - lift);
}

void LibraryGameWindow::Show(int gameId, int referrerSectionId) {
  GetNode().SetActive(true);
  const LibraryData& data = *LibraryDataManager::Instance->CurrentData();
  const LibraryGamePtr game = data.GetGame(gameId);
  if (!game) return Log::Error("game is null for gameId[{}]", gameId);
  _game = game;

  Present(*game, _gameIcon, data.GetButtonText(*game, data.regularStructure.gameWindow.buttonTextKey));
  RemoveChildren(*_skillsParent);
  for (const GameSkillType skill : game->skills) {
    Instantiate<LibrarySkillItem>(_skillItemTemplate, _skillsParent)->SetSkillType(skill);
  }
  _skillsTitle->SetText(data.GetLocalizationText("library_gamepage_skills_title"));
  const bool isInstalled = LibraryDataManager::Instance->IsGameInstalled(gameId);
  LibraryAnalyticsHelper::AddGamePageOpenEventToAnalytics(*game, referrerSectionId, isInstalled);
}

void LibraryGameWindow::OnCTAButtonClick() {
  if (!_game) return Log::Error("_game is null!");
  LibraryManager::PlaySound(LibraryManager::kClickSound);
  LibraryEventDataFactory::CreateGamePageCTAClick();
  // The page can show the very game that is running. There is nothing to launch then, so closing
  // the catalogue takes the player back to it.
  if (_game->id == SettingsManager::instance->MainSettings().gameId) {
    LibraryManager::Instance->CloseScene();
  } else {
    LibraryDataManager::Instance->OpenGame(_game->id, true);
  }
}

}  // namespace zumi
