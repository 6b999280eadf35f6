#pragma once

#include <filesystem>

#include "shell/settings/deployment_settings.h"
#include "shell/settings/game_settings.h"

namespace zumi {

/// The three records under "Settings/" in the resources.
struct AppSettings {
  /// Reads them with `overrides`, a map from the name of a field of any of the three to its value, laid over them.
  /// Throws `ContentError`, also for an address that is none.
  static AppSettings Read(const Data& overrides = {});

  /// Before the first scene: reads the settings for this run, with the overrides in a YAML file. Throws `ContentError`.
  static const AppSettings& Load(const std::filesystem::path& overridesFile = {});
  static const AppSettings& Current();

  GameSettings main;
  GameExtraSettings extra;
  DeploymentSettings deployment;
};

}  // namespace zumi
