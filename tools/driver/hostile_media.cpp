/*
 * Makes JPEG, PNG and MP4 data in memory, as strings of bytes. JPEGs are encoded with libjpeg, and
 * ScansOf finds the piece that is repeated. PNGs get extra chunks with valid checksums from Chunk.
 * MP4 files are changed in place or lengthened: WalkBoxes goes through the nested boxes, FindBox
 * picks one, and the big-endian helpers rewrite its fields. Whatever changes a length must also
 * correct the sizes and offsets that depend on it, and an MP4 whose boxes do not fit together
 * throws std::invalid_argument.
 */
#include "driver/hostile_media.h"

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

#include "platform/media/pixels.h"

namespace zumi::HostileMedia {
namespace {

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  // The cast matters where char is signed: a byte such as 0xFF would otherwise fill the upper bits
  // with ones. The bytes 01 02 give 258.
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int count) {
  // Fills from the last byte backwards. Bits that do not fit in `count` bytes are dropped: 0x12345
  // in two bytes becomes 23 45.
  for (int i = count - 1; i >= 0; --i, value >>= 8) bytes[at + i] = static_cast<char>(value & 0xFF);
}

std::string BigEndianBytes(std::uint32_t value) {
  std::string bytes(4, '\0');
  PutBigEndian(bytes, 0, value, 4);
  return bytes;
}

/// Where each scan of a JPEG file begins and ends: its marker, header and coded data.
std::vector<std::pair<std::size_t, std::size_t>> ScansOf(std::string_view jpeg) {
  std::vector<std::pair<std::size_t, std::size_t>> scans;
  // Starts after the two bytes of the start marker, which has no length field.
  for (std::size_t at = 2; at + 4 <= jpeg.size();) {
    const std::uint32_t marker = BigEndian(jpeg, at, 2);
    if (marker == 0xFFD9) break;
    // The length counts its own two bytes but not the marker's. A segment at 20 with length 67
    // ends at 20 + 2 + 67 = 89.
    std::size_t end = at + 2 + BigEndian(jpeg, at + 2, 2);
    if (marker == 0xFFDA) {
      // The coded data runs to the next marker that is not a stuffed byte or a restart.
      while (end + 1 < jpeg.size() && !(jpeg[end] == '\xFF' && jpeg[end + 1] != 0 &&
                                        (static_cast<std::uint8_t>(jpeg[end + 1]) & 0xF8) != 0xD0)) {
        // FF 00 and FF D0 to FF D7 belong to the coded data and are stepped over; another marker,
        // such as FF C4, ends the scan.
        ++end;
      }
      scans.emplace_back(at, end);
    }
    at = end;
  }
  return scans;
}

/// A progressive JPEG, grey or of stripes.
std::string EncodeJpeg(Vec2i size, bool isGrey) {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  jpeg_mem_dest(&jpeg, &buffer, &length);
  jpeg.image_width = size.x;
  jpeg.image_height = size.y;
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. The progression script
  // depends on the defaults in turn.
  jpeg_set_defaults(&jpeg);
  jpeg_simple_progression(&jpeg);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<JSAMPLE> row(std::size_t{3} * size.x);
  while (jpeg.next_scanline < jpeg.image_height) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      // The three samples of a pixel are equal, and the value rises by one per column and per row,
      // which gives diagonal stripes. Column 250 in row 10 has 260 % 256 = 4.
      row[i] = isGrey ? 128 : static_cast<JSAMPLE>((i / 3 + jpeg.next_scanline) % 256);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  // The library allocated the buffer, and destroying the compressor does not free it. It is copied
  // first and then freed here.
  std::string bytes(reinterpret_cast<const char*>(buffer), length);
  std::free(buffer);
  return bytes;
}

std::string Chunk(std::string_view type, std::string_view data) {
  std::string chunk = BigEndianBytes(data.size()) + std::string(type) + std::string(data);
  const auto* start = reinterpret_cast<const Bytef*>(chunk.data() + 4);
  // The checksum covers the type and the data but not the length in front. Ten bytes of data make
  // 18 before the checksum, of which 14 are summed, and 22 in all.
  return chunk + BigEndianBytes(crc32(0, start, chunk.size() - 4));
}

/// Calls `visit` with the type, start and size of each box in `bytes` from `at` to `end`, and of the boxes in those
/// that hold others.
void WalkBoxes(std::string_view bytes, std::size_t at, std::size_t end,
               const std::function<void(std::string_view, std::size_t, std::size_t)>& visit) {
  while (at + 8 <= end) {
    const std::size_t size = BigEndian(bytes, at, 4);
    // A size below 8 could not hold the box's own header, and a size of 0 would keep the loop in
    // place forever. This also turns away the special sizes 0 and 1, which mean "to the end of the
    // file" and "64-bit size follows".
    if (size < 8 || at + size > end) throw std::invalid_argument("not an MP4 file that this can change");
    const std::string_view type = bytes.substr(at + 4, 4);
    visit(type, at, size);
    // In these boxes the children start right after the 8 bytes of size and type. The box itself
    // is visited before its children.
    if (type == "moov" || type == "trak" || type == "mdia" || type == "minf" || type == "stbl") {
      WalkBoxes(bytes, at + 8, at + size, visit);
    }
    at += size;
  }
}

/// The first box of `type`, as its start and size.
std::pair<std::size_t, std::size_t> FindBox(std::string_view mp4, std::string_view type) {
  std::optional<std::pair<std::size_t, std::size_t>> found;
  WalkBoxes(mp4, 0, mp4.size(), [&](std::string_view each, std::size_t at, std::size_t size) {
    if (each == type && !found) found.emplace(at, size);
  });
  if (!found) throw std::invalid_argument("the MP4 file has no " + std::string(type));
  return *found;
}

}  // namespace

std::string ProgressiveJpeg(Vec2i size) { return EncodeJpeg(size, false); }

std::string RepeatedScanJpeg(Vec2i size, int repeats) {
  const std::string jpeg = EncodeJpeg(size, true);
  const auto [start, end] = ScansOf(jpeg).back();
  const std::string scan = jpeg.substr(start, end - start);
  // Leaves out the end marker, which is put back after the copies. With 3 repeats the last scan
  // occurs four times.
  std::string repeated = jpeg.substr(0, end);
  repeated.reserve(repeated.size() + scan.size() * repeats + 2);
  for (int i = 0; i < repeats; ++i) repeated += scan;
  return repeated + "\xFF\xD9";
}

std::string WithTextChunks(const std::string& png, int count, std::size_t unpackedBytes) {
  const std::string text(unpackedBytes, ' ');
  // Goes in as the room available and comes back as the length used, to which the string is then
  // cut.
  uLongf packedSize = compressBound(text.size());
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
            text.size(), Z_BEST_COMPRESSION);
  packed.resize(packedSize);
  // The nine bytes are the keyword, the zero that ends it and compression method 0. The length is
  // given because a plain C string would stop at the first zero.
  const std::string chunk = Chunk("zTXt", std::string("Comment\0\0", 9) + packed);

  // After the header, which comes first.
  constexpr std::size_t kAfterHeader = 8 + 25;
  // The signature takes 8 bytes and the header chunk 25: length 4, type 4, data 13 and checksum 4.
  // A `png` shorter than these 33 bytes makes the second substr throw.
  std::string hostile = png.substr(0, kAfterHeader);
  hostile.reserve(png.size() + chunk.size() * count);
  for (int i = 0; i < count; ++i) hostile += chunk;
  return hostile + png.substr(kAfterHeader);
}

std::string DeclaringSize(std::string mp4, Vec2i size) {
  const auto [header, headerSize] = FindBox(mp4, "tkhd");
  // The track header ends with width and height as 16.16 fixed-point numbers, so 640 is written as
  // 0x02800000. Counting from the end works for both versions of the header. Only the first track
  // is changed, so that has to be the one with the pictures.
  PutBigEndian(mp4, header + headerSize - 8, size.x << 16, 4);
  PutBigEndian(mp4, header + headerSize - 4, size.y << 16, 4);
  // The first sample description's width and height, past its fields of reserved and predefined bytes.
  const std::size_t entry = FindBox(mp4, "stsd").first + 16;
  PutBigEndian(mp4, entry + 32, size.x, 2);
  PutBigEndian(mp4, entry + 34, size.y, 2);
  return mp4;
}

std::string WithStreams(const std::string& mp4, int streams) {
  const auto [movie, movieSize] = FindBox(mp4, "moov");
  int existing = 0;
  // Counts the tracks inside the movie box, starting after its header.
  WalkBoxes(mp4, movie + 8, movie + movieSize,
            [&](std::string_view type, std::size_t, std::size_t) { existing += type == "trak"; });
  const auto [track, trackSize] = FindBox(mp4, "trak");

  std::string copies;
  // With 2 tracks and 5 wanted, this adds three, numbered 102 to 104. When there are enough
  // already, it adds none.
  for (int i = existing; i < streams; ++i) {
    // The track number lies 20 bytes into the track header box, which has to be the first box in
    // the track, after the track's own 8 bytes.
    std::string copy = mp4.substr(track, trackSize);
    // Each copy has a number of its own, in a header of version 0.
    PutBigEndian(copy, 8 + 20, 100 + i, 4);
    copies += copy;
  }
  std::string changed = mp4.substr(0, track + trackSize) + copies + mp4.substr(track + trackSize);
  // The movie box now holds the copies too. Its size must be corrected before the walk below,
  // which relies on it.
  PutBigEndian(changed, movie, movieSize + copies.size(), 4);

  // The data that followed the movie's description has moved along by the copies.
  if (FindBox(mp4, "mdat").first > movie) {
    WalkBoxes(changed, movie, movie + movieSize + copies.size(),
              [&](std::string_view type, std::size_t at, std::size_t) {
                // This table holds positions counted from the start of the file. With 1000 bytes
                // of copies, 5000 becomes 6000. The copied tracks have tables of their own, which
                // the walk reaches as well. The numbers are overwritten in place, so the boxes
                // keep their sizes during the walk.
                if (type != "stco") return;
                for (std::uint32_t i = 0, count = BigEndian(changed, at + 12, 4); i < count; ++i) {
                  const std::size_t offset = at + 16 + std::size_t{4} * i;
                  PutBigEndian(changed, offset, BigEndian(changed, offset, 4) + copies.size(), 4);
                }
              });
  }
  return changed;
}

}  // namespace zumi::HostileMedia
