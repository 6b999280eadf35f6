#pragma once

#include <string>
#include <vector>

#include "game/game_data.h"
#include "platform/scene/template.h"

namespace zumi {

/// What a panel of the drawer holds in one theme. The lists go by item number, and may stop short.
struct PanelThemeParams {
  GameTheme characterKind = GameTheme::Flamingo;
  int thumbnailsCount = 0;
  std::vector<Vec2> itemsOffset;         ///< Of a flavour's or a frosting's silhouette.
  std::vector<Vec2> witchDropsOffset;    ///< Where a bottle's drop forms; (0, 0) flavours without pouring.
  std::vector<int> itemsAmount;          ///< How many variants a sprinkle has.
  std::vector<int> cakeSpecialMixIndex;  ///< Above 0 for a flavour with pictures of its own.
  float itemScale = 1;

  DESCRIBE_RECORD(PanelThemeParams, (), characterKind, thumbnailsCount, itemsOffset, witchDropsOffset, itemsAmount,
                  cakeSpecialMixIndex, itemScale)
};

/// One panel of the drawer.
struct PanelParams {
  int spaceingX = 0;
  std::string thumbsAtlasPath;    ///< Takes the theme's id.
  std::string thumbsNamesPrefix;  ///< Takes the item's number.
  TemplatePtr addingItem;
  bool setVisualSilhouette = true;
  std::vector<PanelThemeParams> panelThemeParams;
  std::string categoryTag;  ///< The tag that `addingItem` looks for.

  /// Throws `ContentError` unless there is exactly one entry for the theme.
  const PanelThemeParams& For(GameTheme theme) const;

  DESCRIBE_RECORD(PanelParams, (), spaceingX, thumbsAtlasPath, thumbsNamesPrefix, addingItem, setVisualSilhouette,
                  panelThemeParams, categoryTag)
};

/// An item's entry in one of a theme's lists.
template <class T>
T EntryOr(const std::vector<T>& list, int itemNumber, T fallback) {
  return itemNumber < std::ssize(list) ? list[itemNumber] : fallback;
}

}  // namespace zumi
