/*
 * Prepares a video from an address or a clip and keeps its image transparent until the player
 * reports that it is ready. Then the image takes the player's texture, the callback runs and
 * playback starts.
 */
#include "promotions/slots/video_component.h"

#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace zumi {

REGISTER_COMPONENT(VideoComponent)

void VideoComponent::OnCreate() {
  _videoImage->SetAlpha(0);
  _videoPlayer->OnPrepared.Subscribe(this, &VideoComponent::OnPrepared);
}

void VideoComponent::SetVideo(const std::string& videoUrl) {
  if (videoUrl.empty()) return Log::Error("videoUrl is null or empty!");
  _videoPlayer->SetUrl(videoUrl);
  _videoPlayer->Prepare();
}

void VideoComponent::SetVideo(VideoClipPtr videoClip) {
  if (!videoClip) return Log::Error("videoClip is null!");
  _videoPlayer->SetClip(std::move(videoClip));
  _videoPlayer->Prepare();
}

void VideoComponent::OnPrepared() {
  _videoImage->SetTexture(_videoPlayer->GetTexture());
  _videoImage->SetAlpha(1);
  // Runs before Play, and for a paused video too.
  if (OnVideoStartPlayingAction) OnVideoStartPlayingAction();
  if (!_isVideoPaused) _videoPlayer->Play();
}

}  // namespace zumi
