#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/describe.h"

namespace zumi {

/// The kinds of place in an app. Analytics sends the numbers.
enum class SceneName {
  None = -1,
  Home = 0,
  Selection = 1,
  GamePlay = 2,
  Snapshot = 3,
  Library = 5,
  ForParents = 6,
  CompanySplash = 8,
  Feed = 11,
};
DESCRIBE_ENUM(SceneName, None, Home, Selection, GamePlay, Snapshot, Library, ForParents, CompanySplash, Feed)

inline bool IsLibraryScene(SceneName name) { return name == SceneName::Library; }
inline bool IsCoreScene(SceneName name) {
  return IsLibraryScene(name) || name == SceneName::ForParents || name == SceneName::Feed;
}
inline bool CanHaveCreative(SceneName) { return true; }
inline bool CanHaveCreativeWidgets(SceneName name) { return name == SceneName::Home || name == SceneName::Snapshot; }

/// Says which of a game's scenes are which kind of place.
struct SceneMap {
  struct Item {
    SceneName sceneName = SceneName::None;
    std::vector<std::string> gameSceneNames;

    DESCRIBE_RECORD(Item, (), sceneName, gameSceneNames)
  };

  std::optional<SceneName> GetSceneName(std::string_view gameSceneName) const;
  /// The scene to load for a kind of place.
  std::optional<std::string> GetFirstGameSceneName(SceneName sceneName) const;

  std::vector<Item> items{{SceneName::Home, {"Home"}},
                          {SceneName::Selection, {"Selection"}},
                          {SceneName::GamePlay, {"GamePlay"}},
                          {SceneName::Snapshot, {"Snapshot"}},
                          {SceneName::CompanySplash, {"CompanySplash"}}};

  DESCRIBE_RECORD(SceneMap, (), items)
};

}  // namespace zumi
