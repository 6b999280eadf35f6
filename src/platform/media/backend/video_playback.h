#pragma once

#include <deque>

#include "platform/media/audio.h"
#include "platform/media/backend/video_decoder.h"
#include "platform/media/texture.h"

namespace zumi {

/// A place in an opened video: keeps a texture and a voice at that place, decoding a few pictures ahead on a worker.
class VideoPlayback : public Object {
 public:
  /// The slow part of opening a video, for a worker thread.
  struct Opened {
    std::string problem;
    std::shared_ptr<VideoDecoder> decoder;
    AudioClipPtr sound;
    Pixels firstPicture;
  };
  static Opened Open(std::string bytes);

  explicit VideoPlayback(Opened opened);

  const TexturePtr& GetTexture() const { return _texture; }
  double Time() const { return _time; }
  double Length() const { return _length; }

  /// Moves on, no further than the end, and shows the picture that is due.
  void Advance(double seconds);
  void StepForward();
  void Seek(double time);
  /// With no volume the sound rests.
  void SetSound(std::optional<float> volume);

 private:
  void DecodeAhead();

  std::shared_ptr<VideoDecoder> _decoder;
  double _length;
  AudioClipPtr _sound;
  TexturePtr _texture;
  std::unique_ptr<Voice> _voice;

  double _time = 0;
  std::deque<VideoFrame> _ahead;
  bool _mustSeek = false;
  bool _isDecoding = false;
  bool _isExhausted = false;
};

}  // namespace zumi
