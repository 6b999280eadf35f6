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
  const Ref<Window> window = Open("CreativeLibraryGameWindow");
  const auto page = window.As<CreativeLibraryGameWindow>();
  if (page) {
    page->Init(gameId, std::move(creativeModel));
  } else if (window) {
    Log::Error("window is not CreativeLibraryGameWindow!");
  }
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
  if (!_game) return Log::Error("_game is null!");
  NoteCTAClick();

  const bool hasGate = !LibraryDataManager::Instance->IsGameInstalled(_game->id);
  const auto onFinish = [self = Ref(this), model = _creativeModel, hasGate](bool didOpen) {
    if (!didOpen) return;
    if (hasGate) model->SendAnalyticsEventIfNeeded(CreativeEventType::PassParentalGate);
    model->creativeCTA.OnCTAExecutedByOutsideBehaviour();
    if (self) Utils::ExecuteNextFrame(self, [self] { self->CloseWindow(); });
  };
  LibraryDataManager::Instance->OpenGame(_game->id, true, nullptr, onFinish);
}

}  // namespace zumi
