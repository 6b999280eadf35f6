#pragma once

#include <optional>
#include <string>

#include "platform/core/describe.h"
#include "platform/scene/component.h"

namespace zumi {

struct StandaloneTestingBuildConfig {
  std::string env;
  std::string languageCode;
  std::string countryCode;

  DESCRIBE_RECORD(StandaloneTestingBuildConfig, (), env, languageCode, countryCode)
};

/// For a scene of a test build: copies a shared configuration file into the preferences that the editor obeys.
class StandaloneTestingBuildManager : public Component {
 private:
  void OnCreate() override;

  std::optional<StandaloneTestingBuildConfig> _config;

  DESCRIBE(StandaloneTestingBuildManager, Component)
};

}  // namespace zumi
