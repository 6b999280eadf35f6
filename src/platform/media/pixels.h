#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/maths.h"

namespace zumi {

/// How large a picture may be: its longest side, and all its pixels. And what decoding it may cost beyond its
/// pixels: the scans of a progressive JPEG, each a pass over the whole picture, and a PNG's extra chunks (text,
/// colour profiles and the like) with the bytes they hold, which may unpack to a thousand times as many. A
/// progressive JPEG as the usual programs write it has 10 scans; a PNG from a drawing program has up to a dozen extra
/// chunks, most of them a few bytes, with a colour profile of a few KiB. The bounds leave ten times that, and more.
struct PictureLimit {
  int longestSide;
  std::int64_t mostPixels;
  int mostScans = 100;
  int mostExtraChunks = 64;
  std::size_t mostExtraBytes = 1 << 20;

  bool Fits(Vec2i size) const {
    return std::max(size.x, size.y) <= longestSide && std::int64_t{size.x} * size.y <= mostPixels;
  }
};

/// A picture in memory: red, green, blue and alpha bytes, the alpha premultiplied, the top row first.
/// Everything here may be used on any thread.
struct Pixels {
  using Limit = PictureLimit;

  /// The game's own art may be this large.
  static constexpr int kLongestSide = 8192;
  static constexpr Limit kOwnArt{kLongestSide, std::int64_t{kLongestSide} * kLongestSide};
  /// A downloaded picture may not. The catalogue's own are at most 960 x 540; this leaves room for pictures made
  /// twice as sharp each way, and bounds what one unpacks to at 8 MiB, where 8192 would allow 256 MiB from a file of
  /// 200 KB.
  static constexpr int kLongestDownloadedSide = 2048;
  static constexpr Limit kDownloaded{kLongestDownloadedSide, 1920 * 1080};

  Vec2i size{};
  std::vector<std::uint8_t> rgba;

  static Pixels Filled(Vec2i size, Color color);
  /// Decodes a PNG or JPEG file, or gives nothing and says why in `problem`. A picture larger than `limit` is refused
  /// from its header, before any of it is decoded, and one that would cost more is refused as soon as that shows.
  static std::optional<Pixels> Decode(std::string_view bytes, std::string* problem = nullptr, Limit limit = kOwnArt);
  /// The size that the start of a PNG or JPEG file declares.
  static std::optional<Vec2i> DeclaredSize(std::string_view bytes);

  /// The colour `x` pixels from the left and `y` from the top, with straight alpha.
  Color At(int x, int y) const;
  std::string EncodePng() const;
};

}  // namespace zumi
