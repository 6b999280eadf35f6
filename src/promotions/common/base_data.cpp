/*
 * Looks up service texts by key through a map built on first use, and drops stored data when the
 * app's build number changes.
 */
#include "promotions/common/base_data.h"

#include "platform/core/log.h"
#include "shell/settings/settings_manager.h"

namespace zumi {

std::string PromotionBaseData::GetLocalizationText(const std::string& key,
                                                   const std::optional<std::string>& fallBackText) const {
  if (key.empty()) {
    Log::Error("key is null or empty!");
    return "";
  }
  // With no texts received, a missing fallback gives an empty string and no log, not the key.
  if (!localizationTexts) return fallBackText.value_or("");
  if (_texts.empty()) {
    // The map is built once per record, so new texts must come in a new record.
    for (const LocalizationText& text : *localizationTexts) _texts.try_emplace(text.key, text.value);
  }
  if (const auto found = _texts.find(key); found != _texts.end()) return found->second;
  if (!fallBackText) Log::Error("No text found for key[{}]", key);
  return fallBackText.value_or(key);
}

void ForgetIfFromAnotherBuild(const char* dataKey, const char* buildNumberKey) {
  const int buildNumber = SettingsManager::instance->MainSettings().bundleVersionCode;
  if (Preferences::GetInt(buildNumberKey) == buildNumber) return;
  // With 41 stored and build 42 running, the data goes and 42 is stored, so later calls keep what
  // is written next.
  Preferences::DeleteKey(dataKey);
  Preferences::SetInt(buildNumberKey, buildNumber);
}

}  // namespace zumi
