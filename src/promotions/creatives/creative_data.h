#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "promotions/common/base_data.h"
#include "shell/settings/scene_map.h"

namespace zumi {

enum class CreativeType {
  None = 0,
  CrossPromotion = 1,
  PlayNext = 2,
  RateUs = 3,
  LibraryScene = 6,
  BundleCrossPromotion = 8,
  CustomUrl = 9,
};
DESCRIBE_ENUM(CreativeType, None, CrossPromotion, PlayNext, RateUs, LibraryScene, BundleCrossPromotion, CustomUrl)

/// The texts and settings that all creatives share.
struct CreativeBaseData : PromotionBaseData {
  struct ConversionPeriod {
    std::string creativeType;
    std::int64_t period = 0;
    DESCRIBE_RECORD(ConversionPeriod, (), creativeType, period)
  };

  std::int64_t GetConversionPeriod(CreativeType creativeType) const;

  int creativeVersion = 0;
  std::vector<ConversionPeriod> conversionPeriods;
  DESCRIBE_RECORD(CreativeBaseData, (), creativeVersion, dateModified, localizationTexts, languageCode,
                  requestedLanguageCode, conversionPeriods)

 private:
  mutable std::map<CreativeType, std::int64_t> _periods;
};

/// What the service says about one creative. Times are in seconds. The end-of-session cards have records of the same
/// names.
namespace Creative {

struct CreativeDataBase {
  struct State {
    std::int64_t autoPopLastShowTime = 0;
    DESCRIBE_RECORD(State, (), autoPopLastShowTime)
  };

  virtual ~CreativeDataBase() = default;

  /// Whether the player comes from a place after which it pops up by itself, and has had a rest from it.
  bool ShouldShowAutoPopNow() const;
  void OnShowAutoPop() const;
  const std::set<SceneName>& GetAutoPopSources() const;
  bool HasAutoPopSources() const { return !autoPopSources.empty(); }
  std::string GetPreferenceKey() const { return StatusKey("Base"); }

  int id = 0;
  std::int64_t timestamp = 0;  ///< Its version. A new one starts with nothing stored.
  std::int64_t offerDuration = 0;
  std::string widgetAreaType;
  int widgetAreaTypeOrder = 0;
  bool hasWidget = false;
  bool hasPopup = false;
  bool showPopupFirst = false;
  std::vector<std::string> autoPopSources;
  std::int64_t autoPopCooldown = 0;
  std::int64_t startDate = 0;
  std::int64_t endDate = 0;
  DESCRIBE_RECORD(CreativeDataBase, (), id, timestamp, offerDuration, widgetAreaType, widgetAreaTypeOrder, hasWidget,
                  hasPopup, showPopupFirst, autoPopSources, autoPopCooldown, startDate, endDate)

  std::string ExtraDataForTracking;  ///< The id of the game or bundle that was chosen.

 protected:
  std::string StatusKey(std::string_view kind) const;

 private:
  mutable std::optional<std::set<SceneName>> _autoPopSources;
};

/// The pictures, texts and sound of a creative. Every kind has them.
struct CreativeDataSimpleBase : CreativeDataBase {
  struct Offset {
    float x = 0;
    float y = 0;
    DESCRIBE_RECORD(Offset, (), x, y)
  };

  std::string widgetFrameUrl;
  std::string popupFrameUrl;
  std::string ctaButtonImageUrl;
  std::string closeButtonImageUrl;
  std::string widgetTextKey;
  std::optional<std::string> widgetTextFallback;
  std::string popupTextKey;
  std::optional<std::string> popupTextFallback;
  std::string popupCTATextKey;
  std::optional<std::string> popupCTATextFallback;
  Offset ctaButtonOffset;
  Offset closeButtonOffset;
  std::string audioUrl;
  DESCRIBE_RECORD(CreativeDataSimpleBase, (CreativeDataBase), widgetFrameUrl, popupFrameUrl, ctaButtonImageUrl,
                  closeButtonImageUrl, widgetTextKey, widgetTextFallback, popupTextKey, popupTextFallback,
                  popupCTATextKey, popupCTATextFallback, ctaButtonOffset, closeButtonOffset, audioUrl)
};

struct RateUsData : CreativeDataSimpleBase {
  DESCRIBE_RECORD(RateUsData, (CreativeDataSimpleBase))
};

struct LibrarySceneData : CreativeDataSimpleBase {
  DESCRIBE_RECORD(LibrarySceneData, (CreativeDataSimpleBase))
};

struct CustomUrlData : CreativeDataSimpleBase {
  std::string url;
  DESCRIBE_RECORD(CustomUrlData, (CreativeDataSimpleBase), url)
};

}  // namespace Creative
}  // namespace zumi
