#pragma once

#include <functional>
#include <string>

namespace zumi {

struct WindowOptions {
  std::string title;
  std::string icon;  ///< A sprite's path.
  bool fullscreen = false;
};

/// Opens the window, calls `start`, and runs frames until the app quits; the sound card opens once the first picture
/// shows. Gives the exit code.
int RunInWindow(const WindowOptions& options, const std::function<void()>& start);

}  // namespace zumi
