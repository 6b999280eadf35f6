#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/event.h"
#include "platform/media/texture.h"
#include "platform/scene/component.h"

namespace zumi {

class VideoPlayback;

/// A video shipped with the app, as an MP4 resource.
struct VideoClip {
  /// Null if there is none.
  static std::shared_ptr<const VideoClip> Load(const std::string& path);

  std::filesystem::path file;
};
using VideoClipPtr = std::shared_ptr<const VideoClip>;

/// Plays an MP4 or WebM video onto a texture, with its sound. It stops when its node is deactivated.
class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  /// Raised once for each preparation, in a later frame. The texture then shows the first picture.
  Event<> OnPrepared;
  /// Raised instead when the video cannot be fetched or read; that is also logged, as a warning.
  Event<const std::string&> OnFailed;
  /// Raised each time the end is reached.
  Event<> OnLoopPointReached;

  /// Setting a source stops what was playing. A URL is http or https.
  const std::string& Url() const { return _url; }
  void SetUrl(std::string url);
  void SetClip(VideoClipPtr clip);

  /// Fetches the source and reads its start, unless that is done or under way.
  void Prepare();
  bool IsPrepared() const;
  /// Null until prepared.
  TexturePtr GetTexture() const;

  /// Prepares first if need be.
  void Play();
  void Pause();
  /// Also frees the video, so that it has to be prepared again.
  void Stop();
  bool IsPlaying() const { return _wantsToPlay && IsPrepared(); }
  /// Pauses, and shows the next picture.
  void StepForward();

  /// In seconds.
  double Time() const;
  void SetTime(double seconds);
  double Length() const;

  void SetLooping(bool loops) { _loop = loops; }
  bool IsMuted() const { return _muted; }
  void SetMuted(bool muted) { _muted = muted; }

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override { Stop(); }

  void Open(std::string bytes);
  void Fail(const std::string& problem);
  void UpdateSound();

  std::string _url;
  VideoClipPtr _clip;
  bool _playOnStart = false;
  bool _loop = false;
  bool _muted = false;
  float _volume = 1;

  bool _wantsToPlay = false;
  std::unique_ptr<Object> _preparation;  ///< Owns the replies that a preparation waits for.
  std::unique_ptr<VideoPlayback> _playback;

  DESCRIBE(VideoPlayer, Component, _url, _clip, _playOnStart, _loop, _muted, _volume, Play, Pause)
};

}  // namespace zumi
