/*
 * Runs an action at once if the cloud is idle and the account usable, and otherwise puts up the
 * click blocker and waits. What it waits for depends on the cause: the end of the running
 * operations, or an account that can use the cloud. The wait ends in the action or in the busy
 * message, and both take the blocker down first.
 */
#include "cloud/account/user.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "localisation/localized_text.h"
#include "shell/utils/timers.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

constexpr float kCheckSeconds = 0.5f;
constexpr float kLongestWaitSeconds = 3;

}  // namespace

bool ZumiCloudManager::CanUserPerformOperations() const {
  return !User::IsInitInProgress && !IsSomeOperationInProgress();
}

void ZumiCloudManager::TryPerformUserAction(Ref<Object> owner, std::function<void()> action) {
  if (CanUserPerformOperations()) return TryPerformUserActionImplement(std::move(owner), std::move(action));
  BlockClicksUntil([this] { return CanUserPerformOperations(); }, std::move(owner), std::move(action));
}

void ZumiCloudManager::TryPerformUserActionImplement(Ref<Object> owner, std::function<void()> action) {
  if (User::CanUseCloud()) return action();
  // Sets off the account's initialisation, whose outcome the wait below watches for.
  User::InitIfNeeded();
  BlockClicksUntil(User::CanUseCloud, std::move(owner), std::move(action));
}

void ZumiCloudManager::BlockClicksUntil(std::function<bool()> isReady, Ref<Object> owner,
                                        std::function<void()> action) {
  // Wraps both endings of the wait, so that the blocker is hidden even when `owner` is gone; then
  // neither the action nor the message follows.
  const auto unblockAnd = [owner](std::function<void()> next) {
    return [owner, next = std::move(next)] {
      WindowManager::instance->HideClickBlocker();
      if (owner) next();
    };
  };
  WindowManager::instance->ShowClickBlocker();
  // A vanished owner counts as ready, which ends the wait early instead of blocking clicks until
  // the time runs out.
  Utils::ExecuteOnCondition(
      this, [owner, isReady] { return !owner || isReady(); }, unblockAnd(std::move(action)), kCheckSeconds,
      kLongestWaitSeconds, unblockAnd(ShowServerIsBusyMessage));
}

void ZumiCloudManager::ShowServerIsBusyMessage() {
  WindowManager::instance->ShowErrorMessage(Localized("error_server_busy"));
}

}  // namespace zumi
