#pragma once

#include "promotions/creatives/creative_data.h"

namespace zumi::Creative {

/// A creative that promotes one entry of the catalogue out of several, each in its turn.
struct RotatingPromotionData : CreativeDataSimpleBase {
  /// `LibraryGamePage` leads to a page about the entry; `Popup` acts at once.
  enum class CTAType { LibraryGamePage, Popup };
  DESCRIBE_NESTED_ENUM(CTAType, LibraryGamePage, Popup)

  struct Assets {
    std::string widget;
    std::string popup;
    DESCRIBE_RECORD(Assets, (), widget, popup)
  };
  /// A game or a bundle.
  struct Entry {
    int id = 0;
    Assets assets;
  };

  /// All that the service has listed, before any filter.
  virtual std::vector<Entry> ListedEntries() const = 0;
  /// The entry whose turn it is, chosen once for this record. Null when the filters leave none.
  const Entry* GetEntryToShow();
  /// 0 when there is none.
  int GetIdToShow();
  CTAType GetCTAType() const;

  std::int64_t rotationInterval = 0;
  std::string ctaType;
  bool showLogo = false;
  std::string filter;  ///< "Installed" or "Uninstalled"; anything else keeps every entry.
  DESCRIBE_RECORD(RotatingPromotionData, (CreativeDataSimpleBase), rotationInterval, ctaType, showLogo, filter)

 private:
  virtual std::optional<Entry> Choose() const = 0;

  std::optional<Entry> _entryToShow;
};

struct CrossPromotionData : RotatingPromotionData {
  struct Game {
    int gameId = 0;
    Assets assets;
    DESCRIBE_RECORD(Game, (), gameId, assets)
  };
  struct State {
    int lastGameIndex = 0;
    std::int64_t lastGameSetTime = 0;
    DESCRIBE_RECORD(State, (), lastGameIndex, lastGameSetTime)
  };

  std::vector<Entry> ListedEntries() const override;
  /// Never the featured game, which the more-games button shows already.
  const Entry* GetGameToShow() { return GetEntryToShow(); }
  std::string GetPreferenceKey() const { return StatusKey("CrossPromotion"); }

  std::vector<Game> games;
  std::string badgeUrl;
  std::string orderBy;  ///< "Downloads" follows the catalogue's top ten.
  DESCRIBE_RECORD(CrossPromotionData, (RotatingPromotionData), games, badgeUrl, orderBy)

 private:
  std::optional<Entry> Choose() const override;
};

struct BundleCrossPromotionData : RotatingPromotionData {
  struct GameBundle {
    int bundleId = 0;
    Assets assets;
    DESCRIBE_RECORD(GameBundle, (), bundleId, assets)
  };
  struct State {
    int lastBundleIndex = 0;
    std::int64_t lastBundleSetTime = 0;
    DESCRIBE_RECORD(State, (), lastBundleIndex, lastBundleSetTime)
  };

  std::vector<Entry> ListedEntries() const override;
  const Entry* GetGameBundleToShow() { return GetEntryToShow(); }
  std::string GetPreferenceKey() const { return StatusKey("BundleCrossPromotion"); }

  std::vector<GameBundle> bundles;
  DESCRIBE_RECORD(BundleCrossPromotionData, (RotatingPromotionData), bundles)

 private:
  std::optional<Entry> Choose() const override;
};

}  // namespace zumi::Creative
