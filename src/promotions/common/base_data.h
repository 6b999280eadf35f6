#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/json.h"
#include "platform/device/preferences.h"
#include "shell/utils/loading.h"

namespace zumi {

/// The texts that the service sends along with cards or creatives. It sends them again only when they have changed.
struct PromotionBaseData {
  struct LocalizationText {
    std::string key;
    std::string value;
    DESCRIBE_RECORD(LocalizationText, (), key, value)
  };

  /// Of repeated keys the first counts. Without a fallback, an unknown key is logged and stands for its text.
  std::string GetLocalizationText(const std::string& key, const std::optional<std::string>& fallBackText = {}) const;

  std::string dateModified;
  std::optional<std::vector<LocalizationText>> localizationTexts;
  std::string languageCode;
  std::string requestedLanguageCode;

 private:
  mutable std::unordered_map<std::string, std::string> _texts;
};

/// Deletes the preference `dataKey` if another build of the app has written it.
void ForgetIfFromAnotherBuild(const char* dataKey, const char* buildNumberKey);

/// The base data that this build has stored under a manager's `Keys`, or an empty record.
template <class BaseData, class Keys>
BaseData LoadBaseData() {
  ForgetIfFromAnotherBuild(Keys::BASE_DATA, Keys::LAST_BUILD_NUMBER);
  return Utils::TryLoadSerializableClassFromPreferences<BaseData>(Keys::BASE_DATA).value_or(BaseData());
}

template <class Keys, class BaseData>
void StoreBaseData(const BaseData& baseData) {
  Preferences::SetString(Keys::BASE_DATA, ToJson(baseData));
  Preferences::SetString(Keys::LAST_LANGUAGE_REQUEST, baseData.requestedLanguageCode);
}

}  // namespace zumi
