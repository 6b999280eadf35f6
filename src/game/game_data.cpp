/*
 * Turns the stored theme number into its enumerator: 2 gives Mermaid.
 */
#include "game/game_data.h"

namespace zumi {

GameTheme GameData::Theme() { return static_cast<GameTheme>(ThemeId); }

}  // namespace zumi
