#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/media/pixels.h"

namespace zumi {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// A picture that can be drawn. `Load` and `Update` belong to the main thread; the rest may be used on any.
class Texture {
 public:
  /// A shipped PNG picture, shared with whoever else uses it; null if there is none. It is decoded when first needed.
  static TexturePtr Load(const std::string& path);
  /// Decodes a PNG or JPEG file that came from outside the game, and so may be no larger than `Pixels::kDownloaded`;
  /// or gives null and says why in `problem`.
  static TexturePtr FromBytes(std::string_view bytes, std::string* problem = nullptr);
  static TexturePtr FromPixels(Pixels pixels);
  /// A picture that `paint` makes whenever its pixels are needed, so that none are kept once the GPU has them.
  static TexturePtr FromPainter(Vec2i size, std::function<Pixels()> paint);

  /// Four bytes for every pixel of every texture that exists, drawn yet or not.
  static std::size_t BytesAlive();
  /// Makes `Load` start decoding on a worker thread at once: for when most of what is loaded will soon be drawn.
  static void SetDecodeAhead(bool isOn);

  ~Texture();

  Vec2i Size() const { return _size; }
  std::shared_ptr<const Pixels> ReadPixels() const;
  std::string EncodePng() const { return ReadPixels()->EncodePng(); }

  /// Replaces the picture, as with the next frame of a video.
  void Update(Pixels pixels);
  /// Counts the updates.
  int Version() const { return _version; }

  /// Runs a painter now, for it may need the main thread, as text does. A file can be decoded anywhere.
  void PrepareForAnotherThread();
  /// For the renderer: reads the pixels, and forgets them if they can be made again.
  std::shared_ptr<const Pixels> TakePixels();

 private:
  explicit Texture(Vec2i size);
  void DecodeAhead();

  Vec2i _size;
  int _version = 0;

  mutable std::mutex _mutex;
  std::function<Pixels()> _paint;
  std::shared_ptr<const Pixels> _pixels;
  bool _wasTaken = false;
  bool _isFromFile = false;
};

}  // namespace zumi
