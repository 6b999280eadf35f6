/*
 * Ties scenes, sound and stored counters together for a play session. `OnGamePlaySessionEnded`
 * raises the count that `ShouldRateUsButtonBeVisible` later reads, so the button depends on the
 * former being called once per session.
 */
#include "shell/utils/session.h"

#include "platform/device/preferences.h"
#include "platform/scene/scenes.h"
#include "shell/constants.h"
#include "shell/settings/settings_manager.h"
#include "shell/sound/background_music.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/preferences.h"

namespace zumi::Utils {

using namespace Constants::PreferenceKeys;

void LoadFirstGameScene(SceneName sceneName, const std::string& fallbackGameSceneName) {
  const SceneMap& map = SettingsManager::instance->ExtraSettings().sceneMap;
  // A scene without an entry and one mapped to an empty name both lead to the fallback.
  const std::string mapped = map.GetFirstGameSceneName(sceneName).value_or("");
  Scenes::Load(mapped.empty() ? fallbackGameSceneName : mapped);
}

Routine CreateManagers() {
  Scenes::Load(Constants::ScenesNames::Start, LoadSceneMode::Additive);
  // The scene loaded above gets a frame to run before it is unloaded.
  co_await NextFrame();
  Scenes::Unload(Constants::ScenesNames::Start);
}

void SetGameSoundMute(bool mute, const std::vector<int>& excludeChannels) {
  BackgroundMusic::instance->SetMute(mute);
  SoundManager::instance->SetMute(mute, excludeChannels);
}

void OnGamePlaySessionEnded() { IncrementPreferenceInt(FINISH_GAME); }

bool ShouldRateUsButtonBeVisible() {
  // Only the exact value 1 hides the button for good. A count of 1 is not enough, and 2 shows it.
  return Preferences::GetInt(HIDE_RATE_US_FOREVER) != 1 && Preferences::GetInt(FINISH_GAME) > 1;
}

}  // namespace zumi::Utils
