#pragma once

#include "platform/core/event.h"
#include "platform/media/sprite.h"
#include "shell/button_base.h"

namespace zumi {

class Image;
class VideoPlayer;

/// Mutes its video and, for the rest of the run, every other one that has such a button. It shows once the video plays.
class ToggleVideoMuteButton : public ButtonBase {
 public:
  void OnClick() override;
  void SyncMuteState();

 private:
  void OnCreate() override;
  void OnEnable() override { Start(ShowWhenPlaying()); }
  void OnStart() override { SyncMuteState(); }
  Routine ShowWhenPlaying();

  static inline bool _isVideoMute = false;
  static inline Event<> _onMuteChanged;
  Ref<VideoPlayer> _videoPlayer;
  Ref<Image> _image;
  SpritePtr _mutedSprite;
  SpritePtr _notMutedSprite;

  DESCRIBE(ToggleVideoMuteButton, ButtonBase, _videoPlayer, _image, _mutedSprite, _notMutedSprite)
};

}  // namespace zumi
