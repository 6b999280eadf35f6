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
  /// The game's own art may be this large.
  static constexpr int kLongestSide = 8192;
  /// A downloaded picture may not. The catalogue's own are at most 960 x 540; this leaves room for pictures made
  /// twice as sharp, and bounds what one unpacks to at 16 MiB, where 8192 would allow 256 MiB from a file of 200 KB.
  static constexpr int kLongestDownloadedSide = 2048;

  Vec2i size{};
  std::vector<std::uint8_t> rgba;

  static Pixels Filled(Vec2i size, Color color);
  /// Decodes a PNG or JPEG file, or gives nothing and says why in `problem`. A picture with a side longer than
  /// `longestSide` is refused from its header, before any of it is decoded.
  static std::optional<Pixels> Decode(std::string_view bytes, std::string* problem = nullptr,
                                      int longestSide = kLongestSide);
  /// The size that the start of a PNG or JPEG file declares.
  static std::optional<Vec2i> DeclaredSize(std::string_view bytes);

  /// The colour `x` pixels from the left and `y` from the top, with straight alpha.
  Color At(int x, int y) const;
  std::string EncodePng() const;
};

}  // namespace zumi
