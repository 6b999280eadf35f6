#include "platform/media/pixels.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include <SDL_image.h>
#include <fmt/format.h>

#include "platform/media/backend/picture_codecs.h"

namespace zumi {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

bool IsPng(std::string_view bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n"); }
bool IsJpeg(std::string_view bytes) { return bytes.starts_with("\xFF\xD8\xFF"); }

int BigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return static_cast<int>(std::min<std::uint32_t>(value, INT32_MAX));
}

std::optional<Vec2i> PngSize(std::string_view bytes) {
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  return Vec2i(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

/// What the chunks of a PNG file hold beside its pixels.
struct Extras {
  int chunks = 0;
  std::size_t bytes = 0;
};

/// Walks the chunks of a PNG file up to the one that ends it; nothing if one runs past the end of the bytes.
std::optional<Extras> WalkPng(std::string_view bytes) {
  Extras extras;
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    if (bytes.substr(at + 4, 4) == "IEND") return extras;
    const std::size_t length = BigEndian(bytes, at, 4);
    if (length > bytes.size() - at - 12) return std::nullopt;
    // A lower-case first letter marks a chunk that a decoder may do without.
    if (bytes[at + 4] >= 'a' && bytes[at + 4] <= 'z') {
      ++extras.chunks;
      extras.bytes += length;
    }
    at += 12 + length;
  }
  return std::nullopt;
}

std::optional<Vec2i> JpegSize(std::string_view bytes) {
  for (std::size_t at = 2; at + 9 <= bytes.size();) {
    const int marker = BigEndian(bytes, at + 1, 1);
    const bool hasSegment = bytes[at] == '\xFF' && marker > 0x01 && marker < 0xFF && (marker < 0xD0 || marker > 0xD8);
    const bool startsFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (hasSegment && startsFrame) return Vec2i(BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2));
    at += hasSegment ? 2 + BigEndian(bytes, at + 2, 2) : 1;
  }
  return std::nullopt;
}

/// SDL keeps an error text for each thread, and frees it only for the threads that it has started itself.
struct ThreadCleanup {
  ~ThreadCleanup() { SDL_TLSCleanup(); }
};

void LoadCodecs() {
  // Every surface points at SDL's one description of its pixel format, which the first surface makes and the last one
  // frees, under a lock that ThreadSanitizer cannot see. Those of the formats that decoding and encoding use are made
  // here, before any other thread can meet them, and kept: no thread frees what another made.
  [[maybe_unused]] static const bool loaded = [] {
    IMG_Init(IMG_INIT_PNG);
    for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ARGB8888}) {
      SDL_AllocFormat(format);
    }
    return true;
  }();
  thread_local const ThreadCleanup cleanup;
}

/// A stream that appends what is written to `bytes`.
SDL_RWops AppendingTo(std::string& bytes) {
  SDL_RWops stream{};
  stream.hidden.unknown.data1 = &bytes;
  stream.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  return stream;
}

}  // namespace

Pixels Pixels::Filled(Vec2i size, Color color) {
  const auto byte = [](float part) { return static_cast<std::uint8_t>(Clamp01(part) * 255 + 0.5f); };
  const std::uint8_t pixel[] = {byte(color.r * color.a), byte(color.g * color.a), byte(color.b * color.a),
                                byte(color.a)};
  Pixels pixels{size, std::vector<std::uint8_t>(std::size_t{4} * size.x * size.y)};
  if (color.a <= 0) return pixels;
  for (std::size_t at = 0; at < pixels.rgba.size(); at += 4) std::memcpy(&pixels.rgba[at], pixel, 4);
  return pixels;
}

std::optional<Vec2i> Pixels::DeclaredSize(std::string_view bytes) {
  const std::optional<Vec2i> size = IsPng(bytes) ? PngSize(bytes) : IsJpeg(bytes) ? JpegSize(bytes) : std::nullopt;
  return size && size->x > 0 && size->y > 0 ? size : std::nullopt;
}

std::optional<Pixels> Pixels::Decode(std::string_view bytes, std::string* problem, Limit limit) {
  const auto fail = [problem](std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  const std::optional<Vec2i> size = DeclaredSize(bytes);
  if (!size) return fail("not a PNG or JPEG picture");
  const std::optional<Extras> extras = IsPng(bytes) ? WalkPng(bytes) : Extras{};
  if (!extras) return fail("the picture is damaged (its parts run past its end)");
  if (std::max(size->x, size->y) > limit.longestSide) {
    return fail(fmt::format("the picture is {}x{}, and a side may be at most {}", size->x, size->y, limit.longestSide));
  }
  if (!limit.Fits(*size)) {
    return fail(
        fmt::format("the picture is {}x{}, and it may have at most {} pixels", size->x, size->y, limit.mostPixels));
  }

  if (extras->chunks > limit.mostExtraChunks || extras->bytes > limit.mostExtraBytes) {
    return fail(fmt::format("the picture has {} extra chunks of {} bytes, and may have at most {} of {} bytes",
                            extras->chunks, extras->bytes, limit.mostExtraChunks, limit.mostExtraBytes));
  }

  std::string why;
  std::optional<Pixels> pixels =
      IsPng(bytes) ? PictureCodecs::DecodePng(bytes, limit, why) : PictureCodecs::DecodeJpeg(bytes, limit, why);
  if (!pixels) return fail(std::move(why));
  // SDL premultiplies only ARGB words. Ours also have alpha in the top byte, and the other three are treated alike.
  static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN);
  const int pitch = pixels->size.x * 4;
  SDL_PremultiplyAlpha(pixels->size.x, pixels->size.y, SDL_PIXELFORMAT_ARGB8888, pixels->rgba.data(), pitch,
                       SDL_PIXELFORMAT_ARGB8888, pixels->rgba.data(), pitch);
  return pixels;
}

Color Pixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) throw std::out_of_range("a pixel outside the picture was read");
  const std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * size.x + x) * 4];
  const float alpha = pixel[3];
  return alpha == 0 ? Color::Clear() : Color{pixel[0] / alpha, pixel[1] / alpha, pixel[2] / alpha, alpha / 255};
}

std::string Pixels::EncodePng() const {
  std::vector<std::uint8_t> straight = rgba;
  bool isOpaque = true;
  for (std::uint8_t *pixel = straight.data(), *end = pixel + straight.size(); pixel != end; pixel += 4) {
    const int alpha = pixel[3];
    isOpaque &= alpha == 255;
    if (alpha == 0 || alpha == 255) continue;
    for (int i = 0; i < 3; ++i) pixel[i] = std::min(255, (pixel[i] * 255 + alpha / 2) / alpha);
  }

  LoadCodecs();
  Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32));
  if (surface && isOpaque) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
  std::string bytes;
  SDL_RWops stream = AppendingTo(bytes);
  if (!surface || IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) {
    throw std::runtime_error(fmt::format("a picture could not be encoded ({})", SDL_GetError()));
  }
  return bytes;
}

}  // namespace zumi
