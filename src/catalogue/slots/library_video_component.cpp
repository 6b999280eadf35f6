#include "catalogue/slots/library_video_component.h"

#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace zumi {

REGISTER_COMPONENT(LibraryVideoComponent)

void LibraryVideoComponent::OnCreate() {
  _videoImage->SetAlpha(0);
  _videoImage->OnCullStateChanged.Subscribe(this, [this](bool isCulled) { isCulled ? PauseVideo() : TryPlayVideo(); });
  _videoPlayer->OnPrepared.Subscribe(this, &LibraryVideoComponent::OnPrepared);
  _videoPlayer->OnLoopPointReached.Subscribe(this, [this] {
    if (OnVideoLoopPointReachedAction) OnVideoLoopPointReachedAction();
  });
}

void LibraryVideoComponent::SetVideo(const std::string& videoUrl) {
  if (videoUrl.empty()) return Log::Error("videoUrl is null or empty!");
  _videoPlayer->SetUrl(videoUrl);
  _videoPlayer->Prepare();
}

void LibraryVideoComponent::SetVideo(VideoClipPtr videoClip) {
  if (!videoClip) return Log::Error("videoClip is null!");
  _videoPlayer->SetClip(std::move(videoClip));
  _videoPlayer->Prepare();
}

void LibraryVideoComponent::ClearVideo() {
  _videoPlayer->Stop();
  _videoImage->SetTexture(nullptr);
  _videoImage->SetAlpha(0);
}

void LibraryVideoComponent::OnPrepared() {
  _videoImage->SetTexture(_videoPlayer->GetTexture());
  _videoImage->SetAlpha(1);
  if (OnVideoStartPlayingAction) OnVideoStartPlayingAction();
  if (!_isVideoPaused) _videoPlayer->Play();
}

void LibraryVideoComponent::PauseVideo() {
  _isVideoPaused = true;
  if (_videoPlayer->IsPlaying()) _videoPlayer->Pause();
}

void LibraryVideoComponent::TryPlayVideo() {
  if (_videoImage->IsCulled()) return;
  _isVideoPaused = false;
  if (_videoPlayer->IsPrepared()) _videoPlayer->Play();
}

}  // namespace zumi
