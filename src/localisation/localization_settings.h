#pragma once

#include <optional>
#include <vector>

#include "platform/core/describe.h"
#include "platform/media/font.h"

namespace zumi {

/// The script family of a text, which decides its font.
enum class FontType { English, Hebrew, Russian, Japanese, Chinese_Simplified, Chinese_Traditional, Thai };
DESCRIBE_ENUM(FontType, English, Hebrew, Russian, Japanese, Chinese_Simplified, Chinese_Traditional, Thai)

struct LocalizationFont {
  FontType key = FontType::English;
  FontPtr defaultFont;
  FontStyle defaultFontStyle = FontStyle::Normal;

  DESCRIBE_RECORD(LocalizationFont, (), key, defaultFont, defaultFontStyle)
};

struct GameLocalizationFontsSettings {
  std::vector<LocalizationFont> localizationFonts;  ///< At most one for each font type.

  DESCRIBE_RECORD(GameLocalizationFontsSettings, (), localizationFonts)
};

struct GameLocalizationSettings {
  std::optional<GameLocalizationFontsSettings> localizationFontsSettings;

  DESCRIBE_RECORD(GameLocalizationSettings, (), localizationFontsSettings)
};

}  // namespace zumi
