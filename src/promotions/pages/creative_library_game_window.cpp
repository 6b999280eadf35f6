/*
 * Shows a catalogue game with its skills, and opens the game through the creative's call to
 * action. Create opens the page and Init fills it; for an unknown game the page stays open, but
 * its button only logs an error.
 */
#include "promotions/pages/creative_library_game_window.h"

#include "catalogue/data/library_data_manager.h"
#include "catalogue/pages/page_parts.h"
#include "platform/core/log.h"
#include "platform/ui/label.h"
#include "promotions/slots/texture_component.h"
#include "shell/utils/timers.h"

namespace zumi {

REGISTER_COMPONENT(CreativeLibraryGameWindow)

Ref<CreativeLibraryGameWindow> CreativeLibraryGameWindow::Create(int gameId, CreativeModelPtr creativeModel) {
  const auto page = Open<CreativeLibraryGameWindow>("CreativeLibraryGameWindow");
  if (page) page->Init(gameId, std::move(creativeModel));
  return page;
}

void CreativeLibraryGameWindow::Init(int gameId, CreativeModelPtr creativeModel) {
  _creativeModel = std::move(creativeModel);
  _game = LibraryDataManager::Instance->GetGame(gameId);
  if (!_game) return Log::Error("game is null for gameId[{}]", gameId);

  const LibraryData& data = *LibraryDataManager::Instance->CurrentData();
  Present(*_game, _gameIcon, data.GetButtonText(*_game, data.regularStructure.gameWindow.buttonTextKey));
  for (const GameSkillType skill : _game->skills) {
    Instantiate<LibrarySkillItem>(_skillItemTemplate, _skillsParent)->SetSkillType(skill);
  }
  _skillsTitle->SetText(data.GetLocalizationText("library_gamepage_skills_title"));
}

void CreativeLibraryGameWindow::OnCTAButtonClick() {
  if (IsClosing()) return;
  if (!_game) return Log::Error("_game is null!");
  NoteCTAClick();
  // The result may come after the page is gone, so the callback keeps its own copy of the model to
  // report the action and tests the page's Ref separately. If nothing opened, the page stays and
  // can be clicked again.
  _creativeModel->creativeCTA.OpenGame(_game->id, [self = Ref(this), model = _creativeModel](bool didOpen) {
    if (!didOpen) return;
    model->creativeCTA.OnCTAExecutedByOutsideBehaviour();
    // Closing waits for the next frame, so the page is not closed from inside this callback.
    if (self) Utils::ExecuteNextFrame(self, [self] { self->CloseWindow(); });
  });
}

}  // namespace zumi
