#pragma once

#include <string>
#include <vector>

#include "platform/scene/routine.h"
#include "shell/settings/scene_map.h"

namespace zumi::Utils {

/// Loads the scene that the scene map gives for a kind of place, without a transition.
void LoadFirstGameScene(SceneName sceneName, const std::string& fallbackGameSceneName);
/// For a scene that was opened directly in the editor: has the boot scene make the managers, and takes it away again.
Routine CreateManagers();
/// The music and the sound channels.
void SetGameSoundMute(bool mute, const std::vector<int>& excludeChannels = {});

void OnGamePlaySessionEnded();
/// From the end of the second play session on, unless the offer was hidden for ever.
bool ShouldRateUsButtonBeVisible();

}  // namespace zumi::Utils
