/*
 * Loads the optional test configuration and writes its non-empty values over the stored
 * preferences.
 */
#include "shell/boot/standalone_testing_build_manager.h"

#include "platform/device/preferences.h"
#include "shell/constants.h"
#include "shell/utils/loading.h"

namespace zumi {

REGISTER_COMPONENT(StandaloneTestingBuildManager)

void StandaloneTestingBuildManager::OnCreate() {
  using namespace Constants::PreferenceKeys::Editor;
  _config = Utils::TryLoadSerializableClassFromSharedTextFile<StandaloneTestingBuildConfig>(
      "StandaloneTestingBuildConfig.json");
  // Without a loaded configuration only the environment is written, as `Dev`, because both codes
  // are empty; an empty value leaves whatever an earlier run stored.
  const StandaloneTestingBuildConfig config = _config.value_or(StandaloneTestingBuildConfig{.env = "Dev"});
  const std::pair<std::string_view, std::string> overrides[] = {
      {LANGUAGE_CODE, config.languageCode}, {COUNTRY_CODE, config.countryCode}, {CLOUD_ENVIRONMENT, config.env}};
  for (const auto& [key, value] : overrides) {
    if (!value.empty()) Preferences::SetString(key, value);
  }
}

}  // namespace zumi
