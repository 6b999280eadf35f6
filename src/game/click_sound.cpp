/*
 * Plays the configured clip at the configured volume on pointer down.
 */
#include "game/click_sound.h"

#include "shell/sound/sound_manager.h"

namespace zumi {

REGISTER_COMPONENT(ClickSound)

void ClickSound::OnPointerDown(const PointerEvent&) { SoundManager::instance->Play(_clipName, _volume); }

}  // namespace zumi
