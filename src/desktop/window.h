#pragma once

#include <functional>
#include <string>

namespace zumi {

struct WindowOptions {
  std::string title;
  bool fullscreen = false;
};

/// Opens the window and the sound card, calls `start`, and runs frames until the app quits. Gives the exit code.
int RunInWindow(const WindowOptions& options, const std::function<void()>& start);

}  // namespace zumi
