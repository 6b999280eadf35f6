/*
 * Turns PNG and JPEG bytes into straight RGBA, four bytes a pixel, by way of libpng and libjpeg.
 * Each decoder points its library's callbacks at a small struct on the stack, marks the place to
 * jump back to, reads the header under the given limits, allocates the pixels and decodes into
 * them. A callback that gives up leaves its reason in that struct and jumps; the decoder then
 * frees the library's state and returns nothing.
 */
#include "platform/media/backend/picture_codecs.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <fmt/format.h>
#include <jpeglib.h>
#include <png.h>

// Both libraries report a failure by jumping back to where the decode began. Every C++ object of a decode is made
// before that point, so that a jump leaves nothing unfinished behind it.

namespace zumi::PictureCodecs {
namespace {

struct PngRead {
  std::string_view bytes;
  std::size_t at = 0;
  char problem[200] = {};
};

void ReadPngBytes(png_structp png, png_bytep into, std::size_t count) {
  PngRead& read = *static_cast<PngRead*>(png_get_io_ptr(png));
  // Since at never passes the size, the subtraction cannot wrap. With 100 bytes and 90 already
  // read, a request for 20 fails, because only 10 are left.
  if (count > read.bytes.size() - read.at) png_error(png, "the picture ends early");
  std::memcpy(into, read.bytes.data() + read.at, count);
  read.at += count;
}

// libpng requires that this does not return.
void FailPng(png_structp png, png_const_charp message) {
  PngRead& read = *static_cast<PngRead*>(png_get_error_ptr(png));
  std::snprintf(read.problem, sizeof read.problem, "%s", message);
  png_longjmp(png, 1);
}

// A warning costs nothing here: what it is about is skipped.
void IgnorePngWarning(png_structp, png_const_charp) {}

// The errors member has to stay first: the callbacks cast jpeg->err, which points at it, to the
// whole struct.
struct JpegRead {
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  std::jmp_buf failed{};
  int mostScans = 0;
  bool isRefused = false;
  char problem[JMSG_LENGTH_MAX] = {};
};

void FailJpeg(j_common_ptr jpeg) {
  JpegRead& read = *reinterpret_cast<JpegRead*>(jpeg->err);
  (*jpeg->err->format_message)(jpeg, read.problem);
  std::longjmp(read.failed, 1);
}

// A progressive file may repeat a scan without end, each one a pass over the whole picture.
void CountScans(j_common_ptr jpeg) {
  JpegRead& read = *reinterpret_cast<JpegRead*>(jpeg->err);
  const int scans = reinterpret_cast<j_decompress_ptr>(jpeg)->input_scan_number;
  if (scans <= read.mostScans) return;
  std::snprintf(read.problem, sizeof read.problem, "the picture has more than %d scans", read.mostScans);
  read.isRefused = true;
  std::longjmp(read.failed, 1);
}

// Warnings about damaged data come here too, so a JPEG that libjpeg can patch up still decodes.
void IgnoreJpegMessage(j_common_ptr, int) {}

}  // namespace

std::optional<Pixels> DecodePng(std::string_view bytes, const Pixels::Limit& limit, std::string& problem) {
  PngRead read{.bytes = bytes};
  Pixels pixels;
  std::vector<png_bytep> rows;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, FailPng, IgnorePngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    problem = "Out of memory";
    return std::nullopt;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    problem = fmt::format("the picture is damaged ({})", read.problem);
    return std::nullopt;
  }

  png_set_read_fn(png, &read, ReadPngBytes);
  png_set_user_limits(png, limit.longestSide, limit.longestSide);
  // libpng takes zero to mean no limit, so the added one keeps a limit of zero chunks in force.
  png_set_chunk_cache_max(png, limit.mostExtraChunks + 1);
  png_set_chunk_malloc_max(png, limit.mostExtraBytes);
  png_read_info(png, info);
  // These steps bring every kind of PNG to 8-bit RGBA, which the buffer below counts on: palettes,
  // low-depth greys and transparent colours are expanded, 16 bits cut to 8, grey widened to RGB,
  // and opaque alpha added where there is none.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  pixels.size = {static_cast<int>(png_get_image_width(png, info)), static_cast<int>(png_get_image_height(png, info))};
  try {
    // Starting from a size_t keeps the product out of int, which 30000 x 30000 x 4 would overflow.
    pixels.rgba.resize(std::size_t{4} * pixels.size.x * pixels.size.y);
    rows.resize(pixels.size.y);
  } catch (const std::bad_alloc&) {
    // An exception does not pass through the setjmp branch, so the structures are freed here as
    // well.
    png_destroy_read_struct(&png, &info, nullptr);
    throw;
  }
  for (int y = 0; y < pixels.size.y; ++y) rows[y] = &pixels.rgba[std::size_t{4} * pixels.size.x * y];
  png_read_image(png, rows.data());
  // What follows the pixels is of no use here, so it is never read.
  png_destroy_read_struct(&png, &info, nullptr);
  return pixels;
}

std::optional<Pixels> DecodeJpeg(std::string_view bytes, const Pixels::Limit& limit, std::string& problem) {
  JpegRead read{.mostScans = limit.mostScans};
  jpeg_decompress_struct jpeg{};
  Pixels pixels;
  jpeg.err = jpeg_std_error(&read.errors);
  read.errors.error_exit = FailJpeg;
  read.errors.emit_message = IgnoreJpegMessage;
  read.progress.progress_monitor = CountScans;
  if (setjmp(read.failed)) {
    // The struct began zeroed, so this works even if jpeg_create_decompress itself failed.
    jpeg_destroy_decompress(&jpeg);
    problem = read.isRefused ? read.problem : fmt::format("the picture is damaged ({})", read.problem);
    return std::nullopt;
  }

  jpeg_create_decompress(&jpeg);
  // Set only now, because jpeg_create_decompress clears the struct apart from a few fields such as
  // err.
  jpeg.progress = &read.progress;
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&jpeg, TRUE);
  // Checked before jpeg_start_decompress, which may allocate room for the whole picture.
  if (!limit.Fits(Vec2i(jpeg.image_width, jpeg.image_height))) {
    std::snprintf(read.problem, sizeof read.problem, "the picture is %ux%u, larger than its header first said",
                  jpeg.image_width, jpeg.image_height);
    read.isRefused = true;
    std::longjmp(read.failed, 1);
  }
  // libjpeg does not turn CMYK into RGB, so those files are read as CMYK, also four bytes a pixel,
  // and converted at the end.
  const bool isCmyk = jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK;
  jpeg.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&jpeg);

  pixels.size = {static_cast<int>(jpeg.output_width), static_cast<int>(jpeg.output_height)};
  try {
    pixels.rgba.resize(std::size_t{4} * pixels.size.x * pixels.size.y);
  } catch (const std::bad_alloc&) {
    jpeg_destroy_decompress(&jpeg);
    throw;
  }
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = &pixels.rgba[std::size_t{4} * pixels.size.x * jpeg.output_scanline];
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_decompress(&jpeg);
  jpeg_destroy_decompress(&jpeg);

  if (isCmyk) {
    // As such files are written: each ink inverted, and the black in every channel.
    for (std::size_t at = 0; at < pixels.rgba.size(); at += 4) {
      std::uint8_t* pixel = &pixels.rgba[at];
      // An ink of 200 with a black of 128 gives 200 * 128 / 255 = 100. The black is needed for all
      // three channels before alpha replaces it.
      for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>(pixel[i] * pixel[3] / 255);
      pixel[3] = 0xFF;
    }
  }
  return pixels;
}

}  // namespace zumi::PictureCodecs
