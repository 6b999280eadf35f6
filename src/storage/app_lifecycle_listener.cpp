#include "storage/app_lifecycle_listener.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/scenes.h"
#include "shell/constants.h"

namespace zumi {

REGISTER_COMPONENT(AppLifecycleListener)

void AppLifecycleListener::OnCreate() {
  if (!BecomeSingleInstance(Instance)) return;
  Engine::OnPauseChanged.Subscribe(this, &AppLifecycleListener::OnApplicationPause);
  Engine::OnQuit.Subscribe(this, [] { _isQuitting = true; });
}

void AppLifecycleListener::OnApplicationPause(bool paused) {
  Log::Info("OnApplicationPause[{}] Count[{}]", paused ? "True" : "False", ++_pauseCounter);
  if (Scenes::Active()->Name() == Constants::ScenesNames::Start) return;
  paused ? Pause() : Resume();
}

void AppLifecycleListener::Pause() { OnGamePauseAction.Raise(); }

void AppLifecycleListener::Resume() { OnGameResumeAction.Raise(); }

}  // namespace zumi
