#pragma once

#include <functional>
#include <string>

#include "platform/media/video_player.h"

namespace zumi {

class RawImage;

/// A video anywhere outside the catalogue screen. It shows and plays as soon as it is prepared.
class VideoComponent : public Component {
 public:
  std::function<void()> OnVideoStartPlayingAction;

  void SetVideo(const std::string& videoUrl);
  void SetVideo(VideoClipPtr videoClip);

 private:
  void OnCreate() override;
  void OnPrepared();

  Ref<RawImage> _videoImage;
  Ref<VideoPlayer> _videoPlayer;

  DESCRIBE(VideoComponent, Component, _videoImage, _videoPlayer)
};

}  // namespace zumi
