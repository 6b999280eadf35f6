#pragma once

#include <functional>
#include <string>

#include "cloud/account/user.h"
#include "platform/scene/component.h"

namespace zumi {

/// Keeps a copy of a game's save data on the cloud service. It stays idle unless the game registers its hooks.
class ZumiCloudGameDataManager : public Component {
 public:
  using OnFinish = std::function<void(bool succeeded)>;

  static void Init(std::function<std::string()> gameDataGetter, std::function<void(const std::string&)> gameDataSetter);
  static bool IsInitialized(bool logErroIfFalse);

  bool IsCloudActionInProgress() const { return _isSendingGameDataInProgress || _isGettingGameDataInProgress; }
  /// A send that fails is repeated at each resume, also in later runs, until it succeeds.
  void SendGameData(OnFinish onFinish = {});
  /// Fetches the stored save data and hands it to the game.
  void GetGameData(OnFinish onFinish = {});
  void OnGameResume();

 private:
  void OnCreate() override;
  void OnSync(User::SyncType syncType);
  void OnUserMerge();
  Routine SendWhenFree(OnFinish onFinish);

  static inline std::function<std::string()> _gameDataGetter;
  static inline std::function<void(const std::string&)> _gameDataSetter;
  bool _isSendingGameDataInProgress = false;
  bool _isGettingGameDataInProgress = false;

  DESCRIBE(ZumiCloudGameDataManager, Component)
};

}  // namespace zumi
