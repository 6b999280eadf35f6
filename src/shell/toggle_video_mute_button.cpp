/*
 * Shares one static mute flag among the buttons: a click flips it and raises a static event, and
 * each subscribed button then updates its own video and picture.
 */
#include "shell/toggle_video_mute_button.h"

#include "platform/media/video_player.h"
#include "platform/ui/image.h"

namespace zumi {

REGISTER_COMPONENT(ToggleVideoMuteButton)

void ToggleVideoMuteButton::OnCreate() {
  ButtonBase::OnCreate();
  _onMuteChanged.Subscribe(this, &ToggleVideoMuteButton::SyncMuteState);
}

Routine ToggleVideoMuteButton::ShowWhenPlaying() {
  // Runs at each enabling, so the picture hides again until the video plays.
  _image->SetEnabled(false);
  while (!_videoPlayer->IsPlaying()) co_await NextFrame();
  _image->SetEnabled(true);
}

void ToggleVideoMuteButton::OnClick() {
  _isVideoMute = !_isVideoMute;
  _onMuteChanged.Raise();
}

void ToggleVideoMuteButton::SyncMuteState() {
  _videoPlayer->SetMuted(_isVideoMute);
  _image->SetSprite(_isVideoMute ? _mutedSprite : _notMutedSprite);
  _image->SetNativeSize();
}

}  // namespace zumi
