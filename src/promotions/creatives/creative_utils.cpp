/*
 * Builds the resource path of a creative's template from its type, opens a pop-up from such a path
 * and binds it to its model, and lifts the mute on the game's sound.
 */
#include "promotions/creatives/creative_utils.h"

#include "catalogue/screen/library_manager.h"
#include "platform/core/log.h"
#include "promotions/views/creative_popups.h"
#include "shell/constants.h"
#include "shell/utils/session.h"
#include "shell/windows/window_manager.h"
#include "storage/app_lifecycle_listener.h"

namespace zumi::CreativeUtils {

std::string TemplatePath(std::string_view view, CreativeType creativeType) {
  // A RateUs pop-up's path ends in "CreativePopupRateUs", but a CustomUrl one's in
  // "CreativePopupGeneric".
  const std::string_view suffix = creativeType == CreativeType::CustomUrl ? "Generic" : EnumName(creativeType);
  return fmt::format("{}/{}{}", Constants::Resources::CREATIVE, view, suffix);
}

Ref<CreativePopupBase> OpenPopup(const CreativeModelPtr& creativeModel) {
  const std::string path = TemplatePath("CreativePopup", creativeModel->creativeType);
  const Ref<CreativePopupBase> popup = WindowManager::instance->OpenWindowFromPath(path).As<CreativePopupBase>();
  if (popup) {
    popup->Init(creativeModel);
  } else {
    Log::Error("window is not of type ZumiCore.Creative.CreativePopupBase");
  }
  // Null after the error above, so callers have to check it.
  return popup;
}

void UnmuteGame() {
  // The quitting test comes first, so `LibraryManager` is not asked during shutdown.
  if (!AppLifecycleListener::IsApplicationQuitting() && !LibraryManager::IsSceneOpen()) Utils::SetGameSoundMute(false);
}

}  // namespace zumi::CreativeUtils
