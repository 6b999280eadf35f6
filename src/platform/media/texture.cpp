/*
 * Makes pictures whose pixels come either from a finished buffer or from a painter that can make
 * them again. Load reads a file's header for the size and leaves the decoding to such a painter,
 * run by the first ReadPixels, DecodeAhead or TakePixels that finds no pixels. One mutex guards
 * painter, pixels and the taken flag, so a renderer that arrives while a worker decodes waits for
 * that result instead of decoding a second time.
 */
#include "platform/media/texture.h"

#include <atomic>
#include <fstream>

#include "platform/core/background.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/media/shared_cache.h"

namespace zumi {
namespace {

std::atomic<std::size_t> bytesAlive = 0;
// Set as the window opens, perhaps while the app, on another thread, loads its first pictures.
std::atomic<bool> decodesAhead = false;

std::size_t BytesOf(Vec2i size) { return std::size_t{4} * size.x * size.y; }

// A PNG starts with an 8-byte signature, then 4 bytes of chunk length, 4 of chunk type and 4 each
// for width and height: 24 in all. A shorter file leaves the rest of the header zero.
std::optional<Vec2i> ReadPngSize(const std::filesystem::path& file) {
  char header[24] = {};
  std::ifstream(file, std::ios::binary).read(header, sizeof header);
  return Pixels::DeclaredSize({header, sizeof header});
}

/// A broken file is reported, and shows as nothing.
Pixels DecodeFile(const std::filesystem::path& file) {
  std::string problem;
  if (std::optional<Pixels> pixels = Pixels::Decode(*Files::Read(file), &problem)) return std::move(*pixels);
  Log::Error("{}: {}", file.string(), problem);
  return Pixels::Filled({1, 1}, Color::Clear());
}

}  // namespace

TexturePtr Texture::Load(const std::string& path) {
  static SharedCache<Texture> cache;
  return cache.Get(path, [&]() -> TexturePtr {
    const std::optional<std::filesystem::path> file = Resources::Find(path, ".png");
    if (!file) return nullptr;
    const std::optional<Vec2i> size = ReadPngSize(*file);
    if (!size) {
      Log::Error("{}: not a PNG picture", file->string());
      return nullptr;
    }
    TexturePtr texture = FromPainter(*size, [file = *file] { return DecodeFile(file); });
    texture->_isFromFile = true;
    if (decodesAhead) {
      // The task holds only a weak pointer, so a texture dropped before its turn comes is not
      // decoded.
      Background::Run([weak = std::weak_ptr(texture)] {
        if (const TexturePtr wanted = weak.lock()) wanted->DecodeAhead();
      });
    }
    return texture;
  });
}

TexturePtr Texture::FromBytes(std::string_view bytes, std::string* problem) {
  std::optional<Pixels> pixels = Pixels::Decode(bytes, problem, Pixels::kDownloaded);
  return pixels ? FromPixels(std::move(*pixels)) : nullptr;
}

TexturePtr Texture::FromPixels(Pixels pixels) {
  TexturePtr texture(new Texture({0, 0}));
  texture->Update(std::move(pixels));
  return texture;
}

TexturePtr Texture::FromPainter(Vec2i size, std::function<Pixels()> paint) {
  TexturePtr texture(new Texture(size));
  texture->_paint = std::move(paint);
  return texture;
}

std::size_t Texture::BytesAlive() { return bytesAlive; }
void Texture::SetDecodeAhead(bool isOn) { decodesAhead = isOn; }

Texture::Texture(Vec2i size) : _size(size) { bytesAlive += BytesOf(_size); }
Texture::~Texture() { bytesAlive -= BytesOf(_size); }

std::shared_ptr<const Pixels> Texture::ReadPixels() const {
  std::lock_guard lock(_mutex);
  return _pixels ? _pixels : std::make_shared<const Pixels>(_paint());
}

std::shared_ptr<const Pixels> Texture::TakePixels() {
  std::lock_guard lock(_mutex);
  // Tells a DecodeAhead still waiting its turn that the renderer has been served; otherwise it
  // would decode again and keep pixels that nobody asked for.
  _wasTaken = true;
  if (!_pixels) return std::make_shared<const Pixels>(_paint());
  // Pixels without a painter, as from FromPixels or Update, cannot be made again and so stay here.
  return _paint ? std::exchange(_pixels, nullptr) : _pixels;
}

void Texture::PrepareForAnotherThread() {
  if (!_isFromFile) DecodeAhead();
}

void Texture::DecodeAhead() {
  std::lock_guard lock(_mutex);
  if (!_pixels && !_wasTaken) _pixels = std::make_shared<const Pixels>(_paint());
}

void Texture::Update(Pixels pixels) {
  if (pixels.size.x <= 0 || pixels.size.y <= 0 || pixels.rgba.size() != BytesOf(pixels.size)) {
    throw std::invalid_argument("a picture's bytes do not match its size");
  }
  std::lock_guard lock(_mutex);
  // The difference may wrap when the picture shrinks, but unsigned arithmetic still brings the sum
  // out right.
  bytesAlive += BytesOf(pixels.size) - BytesOf(_size);
  _size = pixels.size;
  _pixels = std::make_shared<const Pixels>(std::move(pixels));
  // The old painter would bring back the old picture, and would let TakePixels give the new one
  // away.
  _paint = nullptr;
  ++_version;
}

}  // namespace zumi
