#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/maths.h"

namespace zumi {

/// A picture in memory: red, green, blue and alpha bytes, the alpha premultiplied, the top row first.
/// Everything here may be used on any thread.
struct Pixels {
  static constexpr int kLongestSide = 8192;

  Vec2i size{};
  std::vector<std::uint8_t> rgba;

  static Pixels Filled(Vec2i size, Color color);
  /// Decodes a PNG or JPEG file, or gives nothing and says why in `problem`.
  static std::optional<Pixels> Decode(std::string_view bytes, std::string* problem = nullptr);
  /// The size that the start of a PNG or JPEG file declares.
  static std::optional<Vec2i> DeclaredSize(std::string_view bytes);

  /// The colour `x` pixels from the left and `y` from the top, with straight alpha.
  Color At(int x, int y) const;
  std::string EncodePng() const;
};

}  // namespace zumi
