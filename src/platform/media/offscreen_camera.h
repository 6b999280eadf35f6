#pragma once

#include <memory>

#include "platform/core/workers.h"
#include "platform/media/renderer.h"

namespace zumi {

/// Takes pictures when there is no display. Nothing is on the GPU then, and getting it there takes many frames' time,
/// so the camera has a thread and a renderer of its own.
class OffscreenCamera {
 public:
  OffscreenCamera() = default;
  ~OffscreenCamera();

  /// Returns at once. Reading the texture's pixels waits for them, and throws if they could not be drawn.
  TexturePtr Capture(DrawList list);

 private:
  std::unique_ptr<Renderer> _renderer;  ///< Belongs to the thread.
  Workers _thread{1};
};

}  // namespace zumi
