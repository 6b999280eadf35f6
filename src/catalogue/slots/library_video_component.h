#pragma once

#include <functional>
#include <string>

#include "platform/media/video_player.h"

namespace zumi {

class RawImage;

/// A video on the catalogue screen. It shows once it is prepared, and rests while it is out of view.
class LibraryVideoComponent : public Component {
 public:
  std::function<void()> OnVideoStartPlayingAction;
  std::function<void()> OnVideoLoopPointReachedAction;

  void SetVideo(const std::string& videoUrl);
  void SetVideo(VideoClipPtr videoClip);
  /// Stops and hides the video.
  void ClearVideo();

  void PauseVideo();
  /// Ends a pause, unless the video is out of view.
  void TryPlayVideo();

 private:
  void OnCreate() override;
  void OnPrepared();

  Ref<RawImage> _videoImage;
  Ref<VideoPlayer> _videoPlayer;

  bool _isVideoPaused = false;

  DESCRIBE(LibraryVideoComponent, Component, _videoImage, _videoPlayer)
};

}  // namespace zumi
