#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/media/pixels.h"

namespace zumi {

struct VideoFrame {
  double time = 0;
  Pixels pixels;
};

/// Reads a video file in memory, on one thread at a time. The code behind it is a module that is loaded on first use:
/// its libraries would slow down every start of the app.
class VideoDecoder {
 public:
  static constexpr int kSampleRate = 44100;

  /// Null, with the reason in `problem`, for what is not a video or when the module is missing.
  static std::unique_ptr<VideoDecoder> Open(std::string bytes, std::string& problem);
  virtual ~VideoDecoder() = default;

  virtual double Length() const = 0;
  /// The whole sound track as 16-bit stereo samples; empty if there is none. Call it before reading pictures.
  virtual std::string ReadSound() = 0;
  /// Goes to a picture at or before `time`.
  virtual void Seek(double time) = 0;
  /// The next picture that is not earlier than `notBefore`; nothing at the end.
  virtual std::optional<VideoFrame> ReadFrame(double notBefore) = 0;
};

}  // namespace zumi

/// The module's one entry point. It takes over `bytes`, and throws nothing.
extern "C" [[gnu::visibility("default")]] zumi::VideoDecoder* ZumiOpenVideo(std::string& bytes, std::string& problem);
