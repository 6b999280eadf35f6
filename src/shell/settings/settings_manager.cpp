/*
 * Passes the tables of the extra settings on when this component starts. The window, music, sound
 * and localization managers are reached through their static instances, so each of those has to be
 * set before OnStart runs here.
 */
#include "shell/settings/settings_manager.h"

#include "localisation/localization_manager.h"
#include "platform/core/log.h"
#include "platform/ui/input.h"
#include "shell/sound/background_music.h"
#include "shell/sound/sound_manager.h"
#include "shell/windows/window_manager.h"

namespace zumi {

REGISTER_COMPONENT(SettingsManager)

void SettingsManager::OnCreate() {
  if (!BecomeSingleInstance(instance)) Log::Warning("A previously awakened settings component exists");
}

void SettingsManager::InitExtraSettings() {
  const GameExtraSettings& extra = ExtraSettings();
  Input::SetMultiTouchEnabled(extra.multiTouchEnabled);
  WindowManager::instance->AddNameBackScene(extra.nameBackScene);
  BackgroundMusic::instance->AddAudio(extra.backgroundMusics);
  SoundManager::instance->AddAudioEvents(extra.audioEvents);
  LocalizationManager::instance->InitSettings(extra.localizationSettings);
}

}  // namespace zumi
