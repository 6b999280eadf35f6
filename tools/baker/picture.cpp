#include "picture.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

#include <librsvg/rsvg.h>
#include <png.h>

namespace zumi::baker {
namespace {

template <class T, class Free>
auto Own(T* resource, Free free) {
  return std::unique_ptr<T, Free>(resource, free);
}

[[noreturn]] void Fail(const Cutout& cutout, const char* problem) {
  throw std::runtime_error("sprite [" + cutout.path + "]: " + problem);
}

/// Premultiplied ARGB words.
std::vector<std::uint32_t> Render(const Cutout& cutout) {
  std::vector<std::uint32_t> pixels(cutout.pixelWidth * cutout.pixelHeight);
  const auto surface =
      Own(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                              cutout.pixelWidth, cutout.pixelHeight, cutout.pixelWidth * 4),
          cairo_surface_destroy);
  const auto painter = Own(cairo_create(surface.get()), cairo_destroy);

  GError* error = nullptr;
  const auto svg =
      Own(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(cutout.svg.data()), cutout.svg.size(), &error),
          g_object_unref);
  const RsvgRectangle viewport{0, 0, static_cast<double>(cutout.pixelWidth), static_cast<double>(cutout.pixelHeight)};
  if (!svg || !rsvg_handle_render_document(svg.get(), painter.get(), &viewport, &error)) Fail(cutout, error->message);
  cairo_surface_flush(surface.get());
  return pixels;
}

std::uint32_t Straight(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 0 || alpha == 255) return pixel;
  const auto part = [&](int shift) { return ((pixel >> shift & 255) * 255 + alpha / 2) / alpha << shift; };
  return alpha << 24 | part(16) | part(8) | part(0);
}

}  // namespace

void DrawPicture(const Cutout& cutout, const std::filesystem::path& file) {
  std::vector<std::uint32_t> pixels = Render(cutout);
  for (std::uint32_t& pixel : pixels) pixel = Straight(pixel);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = cutout.pixelWidth;
  image.height = cutout.pixelHeight;
  image.format = PNG_FORMAT_BGRA;
  image.flags = PNG_IMAGE_FLAG_FAST;  // Also much quicker for the game to decode.
  if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) Fail(cutout, image.message);
}

}  // namespace zumi::baker
