#pragma once

#include <span>
#include <string_view>

#include <sndfile.h>

namespace zumi {

/// Reads an Ogg or MP3 file in memory as stereo samples.
class SoundDecoder {
 public:
  /// `bytes` have to outlive the decoder. With a `rawSampleRate` they are 16-bit stereo samples, not a file.
  explicit SoundDecoder(std::string_view bytes, int rawSampleRate = 0);
  SoundDecoder(const SoundDecoder&) = delete;
  ~SoundDecoder();

  /// Why the file cannot be played; empty when it can.
  std::string_view Problem() const;
  int SampleRate() const { return _info.samplerate; }
  float Seconds() const { return static_cast<float>(_info.frames) / _info.samplerate; }

  /// Fills `samples` with left and right in turn, and gives the part that was filled: none at the end of the sound.
  std::span<float> Read(std::span<float> samples);
  void Seek(float seconds);

 private:
  std::string_view _bytes;
  sf_count_t _position = 0;
  SF_INFO _info{};
  SNDFILE* _file = nullptr;
};

}  // namespace zumi
