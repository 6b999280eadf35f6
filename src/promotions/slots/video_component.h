#pragma once

#include <functional>
#include <string>

#include "platform/media/video_player.h"

namespace zumi {

class RawImage;

/// A video that shows and plays as soon as it is prepared.
class VideoComponent : public Component {
 public:
  std::function<void()> OnVideoStartPlayingAction;

  void SetVideo(const std::string& videoUrl);
  void SetVideo(VideoClipPtr videoClip);

 protected:
  void OnCreate() override;

  Ref<RawImage> _videoImage;
  Ref<VideoPlayer> _videoPlayer;
  bool _isVideoPaused = false;  ///< A video that becomes prepared meanwhile shows its first picture, and waits.

 private:
  void OnPrepared();

  DESCRIBE(VideoComponent, Component, _videoImage, _videoPlayer)
};

}  // namespace zumi
