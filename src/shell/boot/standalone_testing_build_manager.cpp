#include "shell/boot/standalone_testing_build_manager.h"

#include "platform/device/preferences.h"
#include "shell/utils/loading.h"

namespace zumi {

REGISTER_COMPONENT(StandaloneTestingBuildManager)

void StandaloneTestingBuildManager::OnCreate() {
  _config = Utils::TryLoadSerializableClassFromSharedTextFile<StandaloneTestingBuildConfig>(
      "StandaloneTestingBuildConfig.json");
  const StandaloneTestingBuildConfig config = _config.value_or(StandaloneTestingBuildConfig{.env = "Dev"});
  for (const auto& [key, value] : {std::pair("Editor_ZumiCore_Localization_LanguageCode", config.languageCode),
                                   {"Editor_ZumiCore_Localization_CountryCode", config.countryCode},
                                   {"ZumiCore_Editor_ZumiCloudEnv", config.env}}) {
    if (!value.empty()) Preferences::SetString(key, value);
  }
}

}  // namespace zumi
