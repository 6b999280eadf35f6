/*
 * Passes the component's clip name and volume to the sound manager.
 */
#include "game/helpers/play_sound.h"

#include "shell/sound/sound_manager.h"

namespace zumi {

REGISTER_COMPONENT(PlaySound)

void PlaySound::Play() { SoundManager::instance->Play(_clipName, _volume); }

}  // namespace zumi
