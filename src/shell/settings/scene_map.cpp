/*
 * Translates between a game's scene names and kinds of place by walking the items in order, so the
 * first match wins.
 */
#include "shell/settings/scene_map.h"

namespace zumi {

std::optional<SceneName> SceneMap::GetSceneName(std::string_view gameSceneName) const {
  for (const Item& item : items) {
    for (const std::string& name : item.gameSceneNames) {
      if (name == gameSceneName) return item.sceneName;
    }
  }
  return std::nullopt;
}

std::optional<std::string> SceneMap::GetFirstGameSceneName(SceneName sceneName) const {
  for (const Item& item : items) {
    if (item.sceneName != sceneName) continue;
    // An item without names ends the search; a later item of the same kind is not tried.
    return item.gameSceneNames.empty() ? std::nullopt : std::optional(item.gameSceneNames.front());
  }
  return std::nullopt;
}

}  // namespace zumi
