#include "storage/app_lifecycle_listener.h"

#include "catalogue/data/library_data_manager.h"
#include "cloud/analytics/analytics_manager.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "localisation/localization_info.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/engine.h"
#include "platform/scene/scenes.h"
#include "shell/constants.h"
#include "storage/android/android_file_manager.h"
#include "storage/android/android_keycain_manager.h"
#include "storage/android/sibling_apps.h"
#include "storage/file_manager.h"
#include "storage/keychain_manager.h"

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
  if (Application::IsAndroid() && AndroidKeycainManager::Instance->IsChangingValue()) return;
  paused ? Pause() : Resume();
}

void AppLifecycleListener::Pause() {
  AnalyticsManager::Instance->OnGamePause();
  OnGamePauseAction.Raise();
}

void AppLifecycleListener::Resume() {
  LocalizationInfo::OnGameResume();
  KeychainManager::OnGameResume();
  FileManager::instance->OnGameResume();
  if (Application::IsAndroid()) {
    AndroidVedoDezuzOnDeviceGetter::Instance->OnGameResume();
    AndroidFileManager::Instance->OnGameResume();
  }
  ZumiCloudManager::Instance->OnGameResume();
  LibraryDataManager::Instance->OnGameResume();
  AnalyticsManager::Instance->OnGameResume();
  OnGameResumeAction.Raise();
}

}  // namespace zumi
