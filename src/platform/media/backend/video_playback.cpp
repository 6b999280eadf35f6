/*
 * Plays a video by keeping a short queue of decoded pictures ahead of the current time. Open does
 * the slow work and its result goes to the constructor; from then on Advance shows what is due and
 * DecodeAhead refills the queue, one job at a time, since the decoder serves one thread at a time.
 */
#include "platform/media/backend/video_playback.h"

#include "platform/core/background.h"
#include "platform/core/log.h"

namespace zumi {
namespace {

constexpr std::size_t kFramesPerJob = 4;
constexpr double kLatestUsefulFrame = 0.1;

}  // namespace

VideoPlayback::Opened VideoPlayback::Open(std::string bytes) {
  Opened opened;
  opened.decoder = VideoDecoder::Open(std::move(bytes), opened.problem);
  if (!opened.decoder) return opened;
  opened.sound = AudioClip::FromSamples(opened.decoder->ReadSound(), VideoDecoder::kSampleRate, "Video");
  std::optional<VideoFrame> first = opened.decoder->ReadFrame(0);
  if (!first) return {.problem = "the video has no picture"};
  opened.firstPicture = std::move(first->pixels);
  return opened;
}

VideoPlayback::VideoPlayback(Opened opened)
    : _decoder(std::move(opened.decoder)),
      _length(_decoder->Length()),
      _sound(std::move(opened.sound)),
      _texture(Texture::FromPixels(std::move(opened.firstPicture))) {}

void VideoPlayback::Advance(double seconds) {
  _time = std::min(_time + seconds, _length);
  std::optional<Pixels> due;
  // Only the last picture due is shown: at time 1.0, with pictures for 0.92, 0.96 and 1.04
  // waiting, 0.92 is dropped, 0.96 shown and 1.04 kept.
  for (; !_ahead.empty() && _ahead.front().time <= _time; _ahead.pop_front()) due = std::move(_ahead.front().pixels);
  if (due) _texture->Update(std::move(*due));
  DecodeAhead();
}

void VideoPlayback::StepForward() {
  if (!_ahead.empty()) Advance(_ahead.front().time - _time);
}

void VideoPlayback::Seek(double time) {
  _time = std::clamp(time, 0.0, _length);
  _ahead.clear();
  // The voice plays from the old place, so it goes; the next SetSound with a volume starts one at
  // the new time.
  _voice.reset();
  _mustSeek = true;
  _isExhausted = false;
  DecodeAhead();
}

void VideoPlayback::SetSound(std::optional<float> volume) {
  if (!volume || !_sound) {
    _voice.reset();
  } else if (_voice) {
    _voice->Change({.volume = *volume});
  } else if (_time < _sound->Length()) {
    _voice = Voice::Start(_sound, {.volume = *volume}, _time);
  }
}

void VideoPlayback::DecodeAhead() {
  // Refills once fewer than four pictures wait, so at most seven are ever queued.
  if (_isDecoding || _isExhausted || _ahead.size() >= kFramesPerJob) return;
  _isDecoding = true;
  // The job works on copies and shares the decoder, so it touches no member that may change
  // meanwhile.
  const auto decode = [decoder = _decoder, time = _time, seeks = std::exchange(_mustSeek, false)] {
    if (seeks) decoder->Seek(time);
    std::vector<VideoFrame> frames;
    while (frames.size() < kFramesPerJob) {
      // Pictures more than a tenth of a second behind are passed over, which lets slow decoding
      // catch up.
      std::optional<VideoFrame> frame = decoder->ReadFrame(time - kLatestUsefulFrame);
      if (!frame) break;
      frames.push_back(std::move(*frame));
    }
    return frames;
  };
  const auto use = [this](std::vector<VideoFrame> frames) {
    _isDecoding = false;
    // A seek came while the job ran, so its pictures belong to the old place. They are dropped,
    // and a new job starts from the new time.
    if (_mustSeek) return DecodeAhead();
    // A short batch means the end of the stream; an error arrives here as an empty one. Only Seek
    // starts decoding again.
    _isExhausted = frames.size() < kFramesPerJob;
    std::ranges::move(frames, std::back_inserter(_ahead));
  };
  // A stream that breaks off ends the video where it broke.
  Background::Run(this, decode, use, [use](const std::string& problem) {
    Log::Warning("A video stopped decoding: {}", problem);
    use({});
  });
}

}  // namespace zumi
