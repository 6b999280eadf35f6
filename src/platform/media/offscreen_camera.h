#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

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
  void Work();

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<std::packaged_task<Pixels()>> _exposures;
  bool _isClosing = false;
  std::unique_ptr<Renderer> _renderer;  ///< Belongs to the thread.
  std::thread _thread{&OffscreenCamera::Work, this};
};

}  // namespace zumi
