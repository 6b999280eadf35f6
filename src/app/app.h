#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"

namespace zumi {

class CloudService;
class SimulatedPhone;

/// One run of the app on the simulated phone. Whoever runs its frames calls `Engine::Shutdown` before this ends.
/// The managers are static, so a process holds one run only.
class App {
 public:
  /// Throws, with one line for a person, when the settings or the device folder cannot be used.
  App(const Options& options, Program program);
  ~App();

  /// Loads the first scene.
  void Start();

  SimulatedPhone& Phone() { return *_phone; }

 private:
  std::string _firstScene;
  std::vector<std::filesystem::path> _writtenFolders;  ///< Where the app and its phone write.
  std::unique_ptr<SimulatedPhone> _phone;
  std::unique_ptr<CloudService> _localService;
};

/// Runs the app in a desktop window until it quits, and gives the exit code.
int PlayInWindow(const Options& options);

}  // namespace zumi
