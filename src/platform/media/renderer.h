#pragma once

#include <memory>

#include "platform/media/draw_list.h"

struct SDL_Window;

namespace zumi {

/// Draws lists with the GPU. There is at most one at a time, on the main thread.
class Renderer {
 public:
  /// One that needs no display. Both throw `std::runtime_error`, with one line for a person, when they cannot draw.
  static std::unique_ptr<Renderer> Offscreen(Vec2i windowSize = Vec2i(16));
  /// One for an OpenGL window, which has to outlive it.
  static std::unique_ptr<Renderer> ForWindow(SDL_Window* window);

  virtual ~Renderer() = default;

  /// Shows the device's screen in the window, letterboxed, at the window's resolution.
  virtual void Present(const DrawList& list) = 0;
  /// Pixels of the window per world unit.
  virtual float PixelScale() const = 0;
  /// The world point shown at a fraction of the window's size from its top left.
  virtual Vec2 WorldPoint(Vec2 windowFraction) const = 0;

  /// An opaque picture of the device's screen, at the device's size.
  virtual TexturePtr Capture(const DrawList& list) = 0;
};

}  // namespace zumi
