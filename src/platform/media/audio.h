#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/event.h"

namespace zumi {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A sound. It stays compressed in memory, and is decoded a little at a time while it plays.
class AudioClip {
 public:
  /// A shipped Ogg file, shared with whoever else uses it. Null if there is none, or, with a logged error, if it is
  /// broken. May be used on any thread.
  static AudioClipPtr Load(const std::string& path);
  /// An Ogg or MP3 file, or null with the reason in `problem`. May be used on any thread.
  static AudioClipPtr FromBytes(std::string bytes, std::string name, std::string* problem = nullptr);
  /// Raw 16-bit stereo samples, or null for none.
  static AudioClipPtr FromSamples(std::string samples, int sampleRate, std::string name);

  /// The last segment of the path.
  const std::string& Name() const { return _name; }
  /// In seconds.
  float Length() const { return _length; }
  const std::string& Bytes() const { return _bytes; }
  /// 0 unless the bytes are raw samples.
  int RawSampleRate() const { return _rawSampleRate; }

 private:
  std::string _name;
  std::string _bytes;
  float _length = 0;
  int _rawSampleRate = 0;
};

/// One playing of a clip, which ends with the clip or with this object.
class Voice {
 public:
  struct Settings {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
  };

  static std::unique_ptr<Voice> Start(AudioClipPtr clip, const Settings& settings, float fromSeconds = 0);
  virtual ~Voice() = default;

  virtual void Change(const Settings& settings) = 0;
  virtual bool IsPlaying() const = 0;
};

/// The mixer. While it is not open, or there is no sound card, voices are silent but still end on time.
namespace Audio {

/// `Loopback` mixes in game time and plays nothing aloud.
enum class Output { Device, Loopback };

void Open(Output output);
/// Called once a frame.
void Advance(float seconds);
void SetPaused(bool isPaused);
void Close();

/// Writes the loopback mix to a WAV file from now until `Close`. False if the file cannot be made.
bool RecordTo(const std::filesystem::path& wav);
/// The loudest sample of the loopback mix since the last call, 1 being full scale.
float TakePeak();

/// Raised with the clip's name whenever a voice starts.
inline Event<const std::string&> OnClipStarted;

}  // namespace Audio
}  // namespace zumi
