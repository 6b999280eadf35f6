/*
 * Finds a panel's entry for a theme and throws on a missing or doubled one, so a content mistake
 * is not hidden by taking the first match.
 */
#include "game/baking/panel_params.h"

#include <algorithm>

#include <fmt/format.h>

namespace zumi {

const PanelThemeParams& PanelParams::For(GameTheme theme) const {
  if (std::ranges::count(panelThemeParams, theme, &PanelThemeParams::characterKind) != 1) {
    throw ContentError(fmt::format("the panel [{}] needs one entry for [{}]", thumbsAtlasPath, EnumName(theme)));
  }
  return *std::ranges::find(panelThemeParams, theme, &PanelThemeParams::characterKind);
}

}  // namespace zumi
