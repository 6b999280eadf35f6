#include <array>
#include <optional>
#include <vector>

#define AL_ALEXT_PROTOTYPES
#include <al.h>
#include <alc.h>
#include <alext.h>

#include "platform/core/log.h"
#include "platform/media/audio.h"
#include "platform/media/backend/sound_decoder.h"

namespace zumi {
namespace {

constexpr int kLoopbackRate = 44100;

// A playing voice keeps about half a second decoded ahead, which outlasts the longest frame.
constexpr int kChunkFrames = 2048;
constexpr int kChunksAhead = 12;

/// Feeds one OpenAL source from a decoder.
class Stream {
 public:
  Stream(ALuint source, const AudioClip& clip, float fromSeconds)
      : _source(source), _decoder(clip.Bytes(), clip.RawSampleRate()) {
    if (fromSeconds > 0) _decoder.Seek(fromSeconds);
    alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alGenBuffers(kChunksAhead, _buffers.data());
    _idle.assign(_buffers.begin(), _buffers.end());
  }

  ~Stream() {
    alDeleteSources(1, &_source);
    alDeleteBuffers(kChunksAhead, _buffers.data());
  }

  void Apply(const Voice::Settings& settings) {
    alSourcef(_source, AL_GAIN, settings.volume);
    alSourcef(_source, AL_PITCH, settings.pitch);
    _loops = settings.loop;
  }

  /// Tops up the queue. False once everything has been heard.
  bool Feed() {
    // Asked first: a source that ran dry would replay whatever finished between the two questions.
    const bool wasPlaying = Ask(AL_SOURCE_STATE) == AL_PLAYING;
    for (int heard = Ask(AL_BUFFERS_PROCESSED); heard > 0; --heard) {
      alSourceUnqueueBuffers(_source, 1, &_idle.emplace_back());
    }
    while (!_idle.empty() && QueueChunk(_idle.back())) _idle.pop_back();
    if (_idle.size() == kChunksAhead) return false;
    if (!wasPlaying) alSourcePlay(_source);
    return true;
  }

 private:
  int Ask(ALenum property) const {
    ALint value = 0;
    alGetSourcei(_source, property, &value);
    return value;
  }

  bool QueueChunk(ALuint buffer) {
    float room[kChunkFrames * 2];
    std::span<float> samples = _decoder.Read(room);
    if (samples.empty() && _loops) {
      _decoder.Seek(0);
      samples = _decoder.Read(room);
    }
    if (samples.empty()) return false;
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, samples.data(), samples.size_bytes(), _decoder.SampleRate());
    alSourceQueueBuffers(_source, 1, &buffer);
    return true;
  }

  ALuint _source;
  SoundDecoder _decoder;
  std::array<ALuint, kChunksAhead> _buffers{};
  std::vector<ALuint> _idle;
  bool _loops = false;
};

class MixerVoice;

struct Mixer {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool isLoopback = false;
  bool isPaused = false;
  std::vector<MixerVoice*> voices;

  double framesOwed = 0;
  float peak = 0;
  SNDFILE* recording = nullptr;
};

// Never destroyed, because voices held by static objects may end after this file's statics have.
Mixer& mixer = *new Mixer;

class MixerVoice final : public Voice {
 public:
  MixerVoice(AudioClipPtr clip, const Settings& settings, float fromSeconds)
      : _clip(std::move(clip)), _position(fromSeconds) {
    mixer.voices.push_back(this);
    ALuint source = 0;
    if (mixer.context) alGenSources(1, &source);
    if (source) _stream.emplace(source, *_clip, fromSeconds);
    Change(settings);
    if (_stream) _stream->Feed();
  }

  ~MixerVoice() override { std::erase(mixer.voices, this); }

  void Change(const Settings& settings) override {
    _settings = {std::clamp(settings.volume, 0.f, 1.f), std::clamp(settings.pitch, 0.01f, 3.f), settings.loop};
    if (_stream) _stream->Apply(_settings);
  }

  bool IsPlaying() const override { return _isPlaying; }

  void Advance(float seconds) {
    if (!_isPlaying) return;
    _position += seconds * _settings.pitch;
    if (_settings.loop) _position = std::fmod(_position, _clip->Length());
    _isPlaying = _stream ? _stream->Feed() : _position < _clip->Length();
    if (!_isPlaying) Silence();
  }

  void Silence() { _stream.reset(); }

 private:
  AudioClipPtr _clip;
  Settings _settings;
  std::optional<Stream> _stream;
  float _position;
  bool _isPlaying = true;
};

void MixLoopback(float seconds) {
  mixer.framesOwed += seconds * kLoopbackRate;
  while (mixer.framesOwed >= 1) {
    float samples[kChunkFrames * 2];
    const int frames = static_cast<int>(std::min<double>(mixer.framesOwed, kChunkFrames));
    mixer.framesOwed -= frames;
    alcRenderSamplesSOFT(mixer.device, samples, frames);
    for (int i = 0; i < frames * 2; ++i) {
      if (const float level = std::fabs(samples[i]); level > mixer.peak) mixer.peak = level;
    }
    if (mixer.recording) sf_writef_float(mixer.recording, samples, frames);
  }
}

}  // namespace

std::unique_ptr<Voice> Voice::Start(AudioClipPtr clip, const Settings& settings, float fromSeconds) {
  auto voice = std::make_unique<MixerVoice>(clip, settings, fromSeconds);
  Audio::OnClipStarted.Raise(clip->Name());
  return voice;
}

void Audio::Open(Output output) {
  Close();
  const ALCint loopbackFormat[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, kLoopbackRate, 0};
  mixer.isLoopback = output == Output::Loopback;
  mixer.device = mixer.isLoopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
  if (mixer.device) mixer.context = alcCreateContext(mixer.device, mixer.isLoopback ? loopbackFormat : nullptr);
  if (mixer.context) {
    alcMakeContextCurrent(mixer.context);
  } else {
    Log::Warning("No sound card could be opened: playing in silence");
    Close();
  }
}

void Audio::Advance(float seconds) {
  if (mixer.isPaused) return;
  if (mixer.isLoopback) MixLoopback(seconds);
  for (MixerVoice* voice : mixer.voices) voice->Advance(seconds);
}

void Audio::SetPaused(bool isPaused) {
  mixer.isPaused = isPaused;
  if (!mixer.device || mixer.isLoopback) return;
  isPaused ? alcDevicePauseSOFT(mixer.device) : alcDeviceResumeSOFT(mixer.device);
}

void Audio::Close() {
  for (MixerVoice* voice : mixer.voices) voice->Silence();
  if (mixer.recording) sf_close(mixer.recording);
  if (mixer.context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(mixer.context);
  }
  if (mixer.device) alcCloseDevice(mixer.device);
  mixer = {.voices = std::move(mixer.voices)};
}

bool Audio::RecordTo(const std::filesystem::path& wav) {
  if (mixer.recording) sf_close(mixer.recording);
  SF_INFO format{.samplerate = kLoopbackRate, .channels = 2, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
  mixer.recording = sf_open(wav.c_str(), SFM_WRITE, &format);
  if (mixer.recording) sf_command(mixer.recording, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  return mixer.recording != nullptr;
}

float Audio::TakePeak() { return std::exchange(mixer.peak, 0); }

}  // namespace zumi
