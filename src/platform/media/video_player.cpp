/*
 * Takes a video from its source to a playback and drives that once a frame. Prepare fetches the
 * bytes, Open has them decoded in the background, and the playback exists only once that has
 * worked; until then, Play merely records the wish, which OnUpdate acts on later. Stop drops
 * preparation and playback together.
 */
#include "platform/media/video_player.h"

#include "platform/core/background.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/media/backend/video_playback.h"
#include "platform/net/http.h"

namespace zumi {

REGISTER_COMPONENT(VideoPlayer)

VideoClipPtr VideoClip::Load(const std::string& path) {
  const std::optional<std::filesystem::path> file = Resources::Find(path, ".mp4");
  return file ? std::make_shared<VideoClip>(VideoClip{*file}) : nullptr;
}

// Defined here because the header only declares VideoPlayback, and destroying the unique_ptr to it
// needs the whole type.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
  Stop();
  _url = std::move(url);
  _clip = nullptr;
}

void VideoPlayer::SetClip(VideoClipPtr clip) {
  // Stops the player and clears the URL, so that only one source is ever set.
  SetUrl("");
  _clip = std::move(clip);
}

void VideoPlayer::Prepare() {
  // `_preparation` stays set after success, so it marks both work under way and work done; only
  // Stop clears it.
  if (_preparation || (!_clip && _url.empty())) return;
  _preparation = std::make_unique<Object>();
  const auto onFetched = [this](const Http::Reply& reply) { reply.IsOk() ? Open(reply.body) : Fail(reply.error); };
  _clip ? Http::ReadLocalFile(_clip->file.string(), _preparation.get(), onFetched)
        : Http::Get(_url, _preparation.get(), onFetched);
}

void VideoPlayer::Open(std::string bytes) {
  Background::Run(
      _preparation.get(), [bytes = std::move(bytes)]() mutable { return VideoPlayback::Open(std::move(bytes)); },
      [this](VideoPlayback::Opened opened) {
        if (!opened.decoder) return Fail(opened.problem);
        _playback = std::make_unique<VideoPlayback>(std::move(opened));
        OnPrepared.Raise();
      },
      [this](const std::string& problem) { Fail(problem); });
}

void VideoPlayer::Fail(const std::string& problem) {
  Log::Warning("Cannot play the video {}: {}", _clip ? _clip->file.string() : _url, problem);
  // Comes before the event, so that a handler may call Prepare or Play again without having its
  // new attempt stopped.
  Stop();
  OnFailed.Raise(problem);
}

bool VideoPlayer::IsPrepared() const { return _playback != nullptr; }
TexturePtr VideoPlayer::GetTexture() const { return _playback ? _playback->GetTexture() : nullptr; }
double VideoPlayer::Time() const { return _playback ? _playback->Time() : 0; }
double VideoPlayer::Length() const { return _playback ? _playback->Length() : 0; }

void VideoPlayer::Play() {
  Prepare();
  // A video that has played to its end starts over.
  if (_playback && Time() >= Length()) SetTime(0);
  _wantsToPlay = true;
}

void VideoPlayer::Pause() {
  _wantsToPlay = false;
  UpdateSound();
}

void VideoPlayer::Stop() {
  _wantsToPlay = false;
  _preparation.reset();
  _playback.reset();
}

void VideoPlayer::StepForward() {
  Pause();
  if (_playback) _playback->StepForward();
}

void VideoPlayer::SetTime(double seconds) {
  if (_playback) _playback->Seek(seconds);
}

void VideoPlayer::OnStart() {
  if (_playOnStart) Play();
}

void VideoPlayer::OnUpdate() {
  if (!_playback) return;
  _playback->Advance(_wantsToPlay ? Time::Delta() : 0);
  // Kept in a variable because Pause clears `_wantsToPlay`, and the event still has to be raised
  // after that.
  const bool hasEnded = _wantsToPlay && Time() >= Length();
  if (hasEnded) _loop ? SetTime(0) : Pause();
  UpdateSound();
  if (hasEnded) OnLoopPointReached.Raise();
}

// Gives the playback no volume at all while paused or muted. SetMuted changes just the flag, which
// takes effect here at the next update.
void VideoPlayer::UpdateSound() {
  if (_playback) _playback->SetSound(_wantsToPlay && !_muted ? std::optional(_volume) : std::nullopt);
}

}  // namespace zumi
