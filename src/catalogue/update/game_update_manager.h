#pragma once

#include <functional>

#include "cloud/client/response.h"
#include "platform/scene/component.h"
#include "platform/scene/scenes.h"

namespace zumi {

/// The reply of "get_game_update".
class GameUpdateResponse : public Response {
 public:
  explicit GameUpdateResponse(std::string responseText);

  bool hasUpdate = false;
  bool isRequired = false;
  std::string coverPhotoUrl;
};

/// Asks the service for a newer version of the app each time the home screen loads, and offers it.
class GameUpdateManager : public Component {
 public:
  static inline Ref<GameUpdateManager> Instance;

  static void GetGameUpdateFromServer(std::function<void(const GameUpdateResponse&)> onFinish);

 private:
  void OnCreate() override;
  void OnSceneLoaded(Ref<Scene> scene, LoadSceneMode mode);
  Routine AskForUpdate(Ref<Scene> home);

  DESCRIBE(GameUpdateManager, Component)
};

}  // namespace zumi
