/*
 * Moves save data between the game and the cloud through the two hooks given to Init, one cloud
 * action at a time. Preference marks record that a send or a fetch is still owed; they are set
 * when the need arises and removed by a successful reply, and OnGameResume picks up what is left.
 * A login or a merge asks for a fetch. A send waits for a running action to end, while a fetch
 * that finds one running fails at once.
 */
#include "cloud/account/game_data_manager.h"

#include "cloud/client/zumi_cloud_manager.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/device/preferences.h"
#include "shell/constants.h"

namespace zumi {
namespace {

using namespace Constants::PreferenceKeys::ZumiCloud;

constexpr int kLongestWaitSeconds = 10;

void Finish(const ZumiCloudGameDataManager::OnFinish& onFinish, bool succeeded) {
  if (onFinish) onFinish(succeeded);
}

}  // namespace

REGISTER_COMPONENT(ZumiCloudGameDataManager)

void ZumiCloudGameDataManager::Init(std::function<std::string()> gameDataGetter,
                                    std::function<void(const std::string&)> gameDataSetter) {
  // The hooks are static, so a game can register them before the component exists.
  _gameDataGetter = std::move(gameDataGetter);
  _gameDataSetter = std::move(gameDataSetter);
}

bool ZumiCloudGameDataManager::IsInitialized(bool logErroIfFalse) {
  if (_gameDataGetter && _gameDataSetter) return true;
  if (logErroIfFalse) Log::Error("ZumiCore.ZumiCloud.ZumiCloudGameDataManager Is Not Initialized!");
  return false;
}

void ZumiCloudGameDataManager::OnCreate() {
  User::OnSyncAction.Subscribe(this, &ZumiCloudGameDataManager::OnSync);
  User::OnMergeAction.Subscribe(this, &ZumiCloudGameDataManager::OnUserMerge);
}

void ZumiCloudGameDataManager::OnGameResume() {
  if (!IsInitialized(false) || IsCloudActionInProgress() || !User::CanUseCloud()) return;
  // The first check for stored data goes ahead of a pending send and is repeated at each resume
  // until one succeeds. At most one action starts per resume: with both marks set, this one sends
  // and a later one fetches.
  if (Preferences::GetInt(DID_CHECK_FOR_GAME_DATA) != 1) {
    GetGameData([](bool succeeded) {
      if (succeeded) Preferences::SetInt(DID_CHECK_FOR_GAME_DATA, 1);
    });
  } else if (Preferences::HasKey(SHOULD_SEND_GAME_DATA)) {
    SendGameData();
  } else if (Preferences::HasKey(SHOULD_GET_GAME_DATA)) {
    GetGameData();
  }
}

void ZumiCloudGameDataManager::OnSync(User::SyncType syncType) {
  // The set-up and a link raise this event too, but only a login asks for the stored data.
  if (syncType != User::SyncType::Login) return;
  // Marked before the attempt, so that a fetch refused because another action is running is made
  // at a later resume.
  Preferences::SetInt(SHOULD_GET_GAME_DATA, 1);
  GetGameData();
}

void ZumiCloudGameDataManager::OnUserMerge() {
  Preferences::SetInt(SHOULD_GET_GAME_DATA, 1);
  // Checked here because GetGameData would log an error; the mark keeps the fetch for a later
  // resume.
  if (!IsCloudActionInProgress()) GetGameData();
}

void ZumiCloudGameDataManager::SendGameData(OnFinish onFinish) {
  if (!IsInitialized(true)) return Finish(onFinish, false);
  // Marked before the wait, so the send is still owed if the app closes or the wait runs out.
  Preferences::SetInt(SHOULD_SEND_GAME_DATA, 1);
  Start(SendWhenFree(std::move(onFinish)));
}

Routine ZumiCloudGameDataManager::SendWhenFree(OnFinish onFinish) {
  // Adds up frame times and gives up once more than 10 seconds have passed. The caller is told of
  // a failure, but the mark stays for the next resume.
  for (float waited = 0; IsCloudActionInProgress(); waited += Time::Delta()) {
    if (waited > kLongestWaitSeconds) {
      Log::Error("IsCloudActionInProgress() is true for more {} seconds!", kLongestWaitSeconds);
      co_return Finish(onFinish, false);
    }
    co_await NextFrame();
  }
  // Read after the wait, so that what is sent is the save data of this moment and not that of the
  // call.
  const std::string gameData = _gameDataGetter();
  // A send that ended while this one waited has cleared the mark, but did not carry this data.
  Preferences::SetInt(SHOULD_SEND_GAME_DATA, 1);
  // Set before the request, because SetGameData answers empty data at once; set afterwards, the
  // flag would stay true and block later actions. No frame passes since the last check, so a
  // second waiting send sees the flag and goes on waiting.
  _isSendingGameDataInProgress = true;
  ZumiCloudManager::Instance->SetGameData(gameData, [self = Ref(this), onFinish](const Response& reply) {
    if (reply.IsResultOk()) Preferences::DeleteKey(SHOULD_SEND_GAME_DATA);
    self->_isSendingGameDataInProgress = false;
    Finish(onFinish, reply.IsResultOk());
  });
}

void ZumiCloudGameDataManager::GetGameData(OnFinish onFinish) {
  if (!IsInitialized(true)) return Finish(onFinish, false);
  if (IsCloudActionInProgress()) {
    Log::Error("GetGameData: IsCloudActionInProgress() is true!");
    return Finish(onFinish, false);
  }
  _isGettingGameDataInProgress = true;
  ZumiCloudManager::Instance->GetGameData([self = Ref(this), onFinish](const GetGameDataResponse& reply) {
    // Any successful reply settles the fetch, also one without data, since asking again would
    // bring nothing more.
    if (reply.IsResultOk()) Preferences::DeleteKey(SHOULD_GET_GAME_DATA);
    if (reply.hasData) Guarded("the game's save-data hook", [&] { _gameDataSetter(reply.gameDataJson); });
    // Cleared after the hook has run, so a send that the hook asks for waits until this fetch is
    // over.
    self->_isGettingGameDataInProgress = false;
    Finish(onFinish, reply.IsResultOk());
  });
}

}  // namespace zumi
