#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/maths.h"
#include "platform/device/application.h"

namespace zumi {

/// How one run of the app is set up.
struct Options {
  Vec2i screen{1080, 1920};
  bool fullscreen = false;
  std::filesystem::path device;
  std::string locale;  ///< Empty for the desktop's.
  Platform platform = Platform::Android;
  std::filesystem::path settings;
  std::string link;

  // The driver's own.
  std::optional<std::uint64_t> seed;
  std::filesystem::path audio;

  /// In place of the first scene of the build order; empty text loads none. No command line sets it.
  std::optional<std::string> firstScene;
};

enum class Program { Game, Driver };

/// Reads the command line, then gives the exit code of `run`. A bad option, or an exception from `run`, ends with one
/// line on standard error and exit code 2. The help ends with `moreHelp`.
int RunProgram(Program program, int argc, char** argv, int (*run)(const Options&), const std::string& moreHelp = "");

}  // namespace zumi
