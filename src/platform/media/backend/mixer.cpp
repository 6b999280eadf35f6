/*
 * Plays voices through OpenAL, on a sound card or into a loopback mix that can be recorded. A
 * MixerVoice lives on the caller's side and shares a Channel with the one sound thread, whose
 * Stream decodes the clip into OpenAL's queue. Starting, changing and ending a voice are orders to
 * that thread, and Audio::Advance adds another that renders any loopback mix and then tops up the
 * queues. Callers wait for the thread before touching the recording or the peak.
 */
#include <array>
#include <atomic>
#include <vector>

#define AL_ALEXT_PROTOTYPES
#include <al.h>
#include <alc.h>
#include <alext.h>

#include "platform/core/log.h"
#include "platform/core/workers.h"
#include "platform/media/audio.h"
#include "platform/media/backend/library_messages.h"
#include "platform/media/backend/sound_decoder.h"

namespace zumi {
namespace {

constexpr int kLoopbackRate = 44100;
constexpr int kMostFramesBehind = 120;

// A playing voice keeps about half a second decoded ahead, which outlasts the longest frame.
constexpr int kChunkFrames = 2048;
// Twelve chunks of 2048 frames are 24576, or 0.56 seconds at 44100 Hz, and a third of that at the
// highest pitch of 3.
constexpr int kChunksAhead = 12;

/// Feeds one OpenAL source from a decoder, on the sound thread.
class Stream {
 public:
  Stream(ALuint source, AudioClipPtr clip, float fromSeconds)
      : _source(source), _clip(std::move(clip)), _decoder(_clip->Bytes(), _clip->RawSampleRate()) {
    if (fromSeconds > 0) _decoder.Seek(fromSeconds);
    alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alGenBuffers(kChunksAhead, _buffers.data());
    _idle.assign(_buffers.begin(), _buffers.end());
  }

  ~Stream() {
    // The source goes first, because OpenAL refuses to delete a buffer that is still queued on
    // one.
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
    // With every buffer idle, nothing is queued and the decoder had nothing to add. While one is
    // still queued the voice sounds on, even if decoding has ended.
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

  // False leaves the buffer idle. A looping clip is rewound and read once more; if that also gives
  // nothing, the voice ends instead of rewinding forever.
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
  AudioClipPtr _clip;
  SoundDecoder _decoder;
  std::array<ALuint, kChunksAhead> _buffers{};
  std::vector<ALuint> _idle;
  bool _loops = false;
};

/// What a voice shares with the sound thread.
struct Channel {
  std::unique_ptr<Stream> stream;  ///< Belongs to the sound thread.
  // Set by the sound thread and read by MixerVoice::Advance, hence atomic. It starts true, so that
  // a voice does not count as finished before Open has run.
  std::atomic<bool> isSounding = true;

  // If OpenAL has no source to give, stream stays empty and Feed marks the channel as silent.
  // Settings are applied before Feed starts the source, so the first samples already have the
  // right volume.
  void Open(AudioClipPtr clip, const Voice::Settings& settings, float fromSeconds) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (source) stream = std::make_unique<Stream>(source, std::move(clip), fromSeconds);
    Apply(settings);
    Feed();
  }

  void Apply(const Voice::Settings& settings) {
    if (stream) stream->Apply(settings);
  }

  void Feed() {
    if (stream && stream->Feed()) return;
    stream.reset();
    isSounding = false;
  }
};

class MixerVoice;

struct Mixer {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool isLoopback = false;
  bool isPaused = false;
  std::size_t frameCount = 0;
  std::vector<MixerVoice*> voices;

  // These belong to the sound thread while it has work.
  std::vector<std::shared_ptr<Channel>> channels;
  double framesOwed = 0;
  float peak = 0;
  SNDFILE* recording = nullptr;
};

// Never destroyed, because voices held by static objects may end after this file's statics have.
Mixer& mixer = *new Mixer;
// Does all decoding. It takes its orders in turn, so the loopback mix does not depend on how fast it is.
Workers& soundThread = *new Workers(1);

class MixerVoice final : public Voice {
 public:
  // Without a context the voice is still listed, and Advance ends it by the clock. The order holds
  // the channel and the clip rather than this, since the voice may be gone before it runs.
  MixerVoice(AudioClipPtr clip, const Settings& settings, float fromSeconds)
      : _clip(std::move(clip)), _settings(Limited(settings)), _position(fromSeconds) {
    mixer.voices.push_back(this);
    if (!mixer.context) return;
    _channel = std::make_shared<Channel>();
    soundThread.Add([channel = _channel, clip = _clip, settings = _settings, fromSeconds] {
      mixer.channels.emplace_back(channel)->Open(clip, settings, fromSeconds);
    });
  }

  // The stream is dropped on the sound thread, after the orders already given. FeedChannels then
  // removes the channel, which has no stream.
  ~MixerVoice() override {
    std::erase(mixer.voices, this);
    if (_channel) soundThread.Add([channel = _channel] { channel->stream.reset(); });
  }

  void Change(const Settings& settings) override {
    _settings = Limited(settings);
    if (_channel) soundThread.Add([channel = _channel, settings = _settings] { channel->Apply(settings); });
  }

  bool IsPlaying() const override { return _isPlaying; }

  // At pitch 2, half a second moves the position by one. In a looping clip of 2 seconds, 2.5
  // becomes 0.5. The position decides the end in loopback or without a channel; otherwise the
  // channel does. An ended voice stays ended.
  void Advance(float seconds) {
    if (!_isPlaying) return;
    _position += seconds * _settings.pitch;
    if (_settings.loop) _position = std::fmod(_position, _clip->Length());
    // A sound card keeps a time of its own.
    _isPlaying = _channel && !mixer.isLoopback ? _channel->isSounding.load() : _position < _clip->Length();
  }

  void Disconnect() { _channel.reset(); }

 private:
  static Settings Limited(const Settings& settings) {
    return {std::clamp(settings.volume, 0.f, 1.f), std::clamp(settings.pitch, 0.01f, 3.f), settings.loop};
  }

  AudioClipPtr _clip;
  Settings _settings;
  std::shared_ptr<Channel> _channel;
  float _position;
  bool _isPlaying = true;
};

// Fractions of a frame are carried over: 1/144 of a second owes 306.25 frames, so 306 are rendered
// and about 0.25 is kept. Half a second owes 22050, rendered as ten blocks of 2048 and one of
// 1570.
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

void FeedChannels() {
  for (const auto& channel : mixer.channels) channel->Feed();
  std::erase_if(mixer.channels, [](const auto& channel) { return !channel->stream; });
}

}  // namespace

std::unique_ptr<Voice> Voice::Start(AudioClipPtr clip, const Settings& settings, float fromSeconds) {
  auto voice = std::make_unique<MixerVoice>(clip, settings, fromSeconds);
  Audio::OnClipStarted.Raise(clip->Name());
  return voice;
}

void Audio::Open(Output output) {
  LibraryMessages::Catch();
  Close();
  const ALCint loopbackFormat[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, kLoopbackRate, 0};
  mixer.isLoopback = output == Output::Loopback;
  mixer.device = mixer.isLoopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
  if (mixer.device) mixer.context = alcCreateContext(mixer.device, mixer.isLoopback ? loopbackFormat : nullptr);
  LibraryMessages::Pass();
  if (mixer.context) {
    alcMakeContextCurrent(mixer.context);
  } else {
    Log::Warning("No sound card could be opened: playing in silence");
    Close();
  }
}

void Audio::Advance(float seconds) {
  if (mixer.isPaused) return;
  for (MixerVoice* voice : mixer.voices) voice->Advance(seconds);
  if (!mixer.context) return;
  // Game time can run much faster than real time, and must not leave the mix ever further behind.
  if (mixer.isLoopback && ++mixer.frameCount % kMostFramesBehind == 0) soundThread.Wait();
  soundThread.Add([seconds] {
    if (mixer.isLoopback) MixLoopback(seconds);
    FeedChannels();
  });
}

void Audio::SetPaused(bool isPaused) {
  mixer.isPaused = isPaused;
  if (!mixer.device || mixer.isLoopback) return;
  isPaused ? alcDevicePauseSOFT(mixer.device) : alcDeviceResumeSOFT(mixer.device);
}

// The order matters. The sound thread finishes before its data is touched. Voices let go of their
// channels before the list is cleared, so that no Stream outlives the context in which its source
// and buffers must be deleted. The context goes before its device.
void Audio::Close() {
  soundThread.Finish();
  for (MixerVoice* voice : mixer.voices) voice->Disconnect();
  mixer.channels.clear();
  if (mixer.recording) sf_close(mixer.recording);
  if (mixer.context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(mixer.context);
  }
  if (mixer.device) alcCloseDevice(mixer.device);
  LibraryMessages::Pass();
  // All but the list of voices returns to its defaults, the pause included.
  mixer = {.voices = std::move(mixer.voices)};
}

// Only MixLoopback writes to the file. An earlier recording is closed even if the new one cannot
// be opened.
bool Audio::RecordTo(const std::filesystem::path& wav) {
  soundThread.Wait();
  if (mixer.recording) sf_close(mixer.recording);
  SF_INFO format{.samplerate = kLoopbackRate, .channels = 2, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
  mixer.recording = sf_open(wav.c_str(), SFM_WRITE, &format);
  // Samples beyond full scale are held at the limit instead of wrapping round in 16 bits.
  if (mixer.recording) sf_command(mixer.recording, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  return mixer.recording != nullptr;
}

// Covers every mix ordered so far, and starts again from zero for the next call.
float Audio::TakePeak() {
  soundThread.Wait();
  return std::exchange(mixer.peak, 0);
}

}  // namespace zumi
