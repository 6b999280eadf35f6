/*
 * Adds counters, 64-bit numbers and keys per environment to the plain preferences.
 */
#include "shell/utils/preferences.h"

#include <fmt/format.h>

#include "platform/core/text.h"
#include "platform/device/preferences.h"
#include "shell/settings/deployment_settings.h"

namespace zumi::Utils {

// Reads and then writes in two steps, so increments of one key must not overlap.
void IncrementPreferenceInt(std::string_view key) { Preferences::SetInt(key, Preferences::GetInt(key) + 1); }

void SetLongPreference(std::string_view key, std::int64_t value) { Preferences::SetString(key, std::to_string(value)); }

std::int64_t GetLongPreference(std::string_view key, std::int64_t defaultValue) {
  // Text that is no number gives the default, just like an empty preference.
  return Text::ToInt64(Preferences::GetString(key)).value_or(defaultValue);
}

std::string GetKeyForEnvironment(std::string_view key) {
  const EnvType environment = CurrentEnvironment();
  // Production keys carry no prefix, so changing this rule would orphan values that are already
  // stored.
  return environment == EnvType::Prod ? std::string(key) : fmt::format("{}_{}", EnumName(environment), key);
}

}  // namespace zumi::Utils
