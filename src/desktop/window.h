#pragma once

#include <functional>
#include <string>

#include "platform/core/maths.h"

namespace zumi {

struct WindowOptions {
  Vec2i screen;      ///< The device's, which the window shows whole.
  std::string icon;  ///< A sprite's path.
  bool fullscreen = false;
};

/// Opens the window, calls `start`, names the window after the product and runs frames until the app quits. Gives the
/// exit code; a failure after the window opened is logged. A window that cannot be opened throws. `start` also opens
/// the sound card.
int RunInWindow(const WindowOptions& options, const std::function<void()>& start);

}  // namespace zumi
