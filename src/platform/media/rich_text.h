#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/font.h"

namespace zumi {

/// A stretch of text with one look. What is not set comes from the label.
struct TextSpan {
  std::u32string text;
  FontStyle style = FontStyle::Normal;
  std::optional<Color> color;
  std::optional<float> size;
};

/// Reads `<b>`, `<i>`, `<color=#RRGGBB>` (or a common colour's name) and `<size=40>`. Any other tag, and a closing tag
/// with nothing to close, is ordinary text.
std::vector<TextSpan> ParseRichText(std::string_view text, FontStyle style);

}  // namespace zumi
