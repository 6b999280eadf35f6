#pragma once

#include <optional>

#include "platform/core/describe.h"
#include "platform/media/texture.h"

namespace zumi {

enum class GameTheme { Flamingo, Llama, Mermaid, Unicorn };
DESCRIBE_ENUM(GameTheme, Flamingo, Llama, Mermaid, Unicorn)

/// What the game's scenes hand to each other.
namespace GameData {

/// The theme of the current or last session, as resource paths write it.
inline int ThemeId = 0;
/// The theme that "play next" proposes to the theme screen.
inline std::optional<GameTheme> NextThemeToFocusOn;
/// The photo of the finished cupcake.
inline TexturePtr SnapshotScreenshot;

GameTheme Theme();

}  // namespace GameData
}  // namespace zumi
