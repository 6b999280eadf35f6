#pragma once

#include <functional>

#include "promotions/slots/video_component.h"

namespace zumi {

/// A video on the catalogue screen. It rests while it is out of view.
class LibraryVideoComponent : public VideoComponent {
 public:
  std::function<void()> OnVideoLoopPointReachedAction;

  /// Stops and hides the video.
  void ClearVideo();

  void PauseVideo();
  /// Ends a pause, unless the video is out of view.
  void TryPlayVideo();

 private:
  void OnCreate() override;

  DESCRIBE(LibraryVideoComponent, VideoComponent)
};

}  // namespace zumi
