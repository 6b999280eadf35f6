#pragma once

#include <functional>
#include <string>

namespace zumi {

struct WindowOptions {
  std::string title;
  std::string icon;  ///< A sprite's path.
  bool fullscreen = false;
};

/// Opens the window and the sound card, calls `start`, and runs frames until the app quits. Gives the exit code.
int RunInWindow(const WindowOptions& options, const std::function<void()>& start);

}  // namespace zumi
