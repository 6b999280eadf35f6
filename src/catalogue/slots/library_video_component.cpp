/*
 * Ties playback to visibility: the video pauses when its image is culled and tries to resume when
 * it is seen again. LibraryManager uses the same two methods around an open game page.
 */
#include "catalogue/slots/library_video_component.h"

#include "platform/ui/image.h"

namespace zumi {

REGISTER_COMPONENT(LibraryVideoComponent)

void LibraryVideoComponent::OnCreate() {
  VideoComponent::OnCreate();
  _videoImage->OnCullStateChanged.Subscribe(this, [this](bool isCulled) { isCulled ? PauseVideo() : TryPlayVideo(); });
  _videoPlayer->OnLoopPointReached.Subscribe(this, [this] {
    if (OnVideoLoopPointReachedAction) OnVideoLoopPointReachedAction();
  });
}

void LibraryVideoComponent::ClearVideo() {
  _videoPlayer->Stop();
  _videoImage->SetTexture(nullptr);
  _videoImage->SetAlpha(0);
}

void LibraryVideoComponent::PauseVideo() {
  _isVideoPaused = true;
  if (_videoPlayer->IsPlaying()) _videoPlayer->Pause();
}

void LibraryVideoComponent::TryPlayVideo() {
  // Closing a page while the header is scrolled away must not start the video.
  if (_videoImage->IsCulled()) return;
  _isVideoPaused = false;
  if (_videoPlayer->IsPrepared()) _videoPlayer->Play();
}

}  // namespace zumi
