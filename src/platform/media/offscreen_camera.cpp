#include "platform/media/offscreen_camera.h"

#include "platform/core/background.h"
#include "platform/device/screen.h"

namespace zumi {

OffscreenCamera::~OffscreenCamera() {
  {
    std::lock_guard lock(_mutex);
    _isClosing = true;
  }
  _changed.notify_one();
  _thread.join();
}

TexturePtr OffscreenCamera::Capture(DrawList list) {
  for (const DrawList::Batch& batch : list.Batches()) {
    if (batch.texture) batch.texture->PrepareForAnotherThread();
  }
  // The task lives as long as its result, so it lets go of the list's textures itself.
  std::packaged_task<Pixels()> exposure(
      [this, job = std::optional(std::pair(PendingWork(), std::move(list)))]() mutable {
        const auto current = std::exchange(job, std::nullopt);
        if (!_renderer) _renderer = Renderer::Offscreen();
        return *_renderer->Capture(current->second)->ReadPixels();
      });
  const TexturePtr picture =
      Texture::FromPainter(Screen::Size(), [pixels = exposure.get_future().share()] { return pixels.get(); });

  std::lock_guard lock(_mutex);
  _exposures.push_back(std::move(exposure));
  _changed.notify_one();
  return picture;
}

void OffscreenCamera::Work() {
  while (true) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _isClosing || !_exposures.empty(); });
    if (_exposures.empty()) break;
    std::packaged_task<Pixels()> exposure = std::move(_exposures.front());
    _exposures.pop_front();
    lock.unlock();
    exposure();
  }
  _renderer.reset();
}

}  // namespace zumi
