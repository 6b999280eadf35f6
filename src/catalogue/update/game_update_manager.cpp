/*
 * Asks the cloud service for a newer version when the home scene loads, and opens the update
 * window when there is one. The scene event starts a routine that waits until the account can be
 * used and then sends the request. The reply parses itself into a GameUpdateResponse, which
 * OfferUpdate turns into a cover download and a window.
 */
#include "catalogue/update/game_update_manager.h"

#include <nlohmann/json.hpp>

#include "catalogue/remote_textures/remote_textures_gc_manager.h"
#include "catalogue/remote_textures/remote_textures_manager.h"
#include "catalogue/update/game_update_window.h"
#include "cloud/account/user.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "shell/settings/settings_manager.h"
#include "shell/utils/json_values.h"

namespace zumi {
namespace {

void OfferUpdate(const GameUpdateResponse& update) {
  if (!update.hasUpdate) return;
  // The download is requested before the window opens, and the name it returns is the one listed
  // as required under "GameUpdate".
  const std::string cover = RemoteTexturesManager::Instance->DownloadTextureIfNeeded(update.coverPhotoUrl);
  RemoteTexturesGCManager::SetRequeredTextues("GameUpdate", {cover}, true);
  GameUpdateWindow::Open(update.coverPhotoUrl, update.isRequired, false);
}

}  // namespace

GameUpdateResponse::GameUpdateResponse(std::string responseText)
    : Response(std::move(responseText), "GameUpdateResponse") {
  if (!IsResultOk()) return;
  const Json update = data->value("game_update", Json());
  // A missing, empty or non-object "game_update" leaves hasUpdate false, and OfferUpdate then does
  // nothing.
  if (!update.is_object() || update.empty()) return;
  // Only a value read as "1" makes the update required; anything else, a missing key included,
  // leaves it optional.
  isRequired = Utils::GetValueFromJsonDictionary<std::string>(update, {"is_required"}) == "1";
  coverPhotoUrl = Utils::GetValueFromJsonDictionary<std::string>(update, {"cover_photo_url"});
  hasUpdate = true;
}

REGISTER_COMPONENT(GameUpdateManager)

void GameUpdateManager::OnCreate() {
  // Only the component that becomes the single instance subscribes, so a second one does not ask
  // again for the same scene.
  if (BecomeSingleInstance(Instance)) Scenes::OnSceneLoaded.Subscribe(this, &GameUpdateManager::OnSceneLoaded);
}

void GameUpdateManager::OnSceneLoaded(Ref<Scene> scene, LoadSceneMode) {
  const SceneMap& sceneMap = SettingsManager::instance->ExtraSettings().sceneMap;
  if (sceneMap.GetSceneName(scene->Name()) == SceneName::Home) Start(AskForUpdate(scene));
}

Routine GameUpdateManager::AskForUpdate(Ref<Scene> home) {
  // On a first launch, the home screen can be there before the account is.
  while (home && !User::CanUseCloud()) co_await NextFrame();
  // The wait also ends when the home scene has gone; nothing is asked then, and the next load of
  // home starts its own wait.
  if (!home) co_return;
  GetGameUpdateFromServer([self = Ref(this)](const GameUpdateResponse& update) {
    if (self) OfferUpdate(update);
  });
}

void GameUpdateManager::GetGameUpdateFromServer(std::function<void(const GameUpdateResponse&)> onFinish) {
  const ZumiCloudManager::Callback<GameUpdateResponse> onReply = [onFinish](const GameUpdateResponse& reply) {
    if (Application::IsEditor()) Log::Info("GameUpdate Response\n{}", reply.text);
    onFinish(reply);
  };
  ZumiCloudManager::Instance->SendOperation("get_game_update", Json::object(), onReply);
}

}  // namespace zumi
