/*
 * Draws lists on a worker thread and gives back a texture at once, whose painter waits on a shared
 * future for the pixels. The first task to run makes the renderer, and the destructor queues its
 * release, so only tasks touch it.
 */
#include "platform/media/offscreen_camera.h"

#include <future>

#include "platform/core/background.h"
#include "platform/device/screen.h"

namespace zumi {

OffscreenCamera::~OffscreenCamera() {
  _thread.Add([this] { _renderer.reset(); });
}

TexturePtr OffscreenCamera::Capture(DrawList list) {
  for (const DrawList::Batch& batch : list.Batches()) {
    if (batch.texture) batch.texture->PrepareForAnotherThread();
  }
  // The task lives as long as its result, so it lets go of the list's textures itself.
  const auto exposure = std::make_shared<std::packaged_task<Pixels()>>(
      [this, job = std::optional(std::pair(PendingWork(), std::move(list)))]() mutable {
        // Emptying `job` frees the list when this call ends, even if drawing throws, though the
        // texture's future still keeps the task alive.
        const auto current = std::exchange(job, std::nullopt);
        if (!_renderer) _renderer = Renderer::Offscreen();
        return *_renderer->Capture(current->second)->ReadPixels();
      });
  const TexturePtr picture =
      Texture::FromPainter(Screen::Size(), [pixels = exposure->get_future().share()] { return pixels.get(); });
  _thread.Add([exposure] { (*exposure)(); });
  return picture;
}

}  // namespace zumi
