#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zumi::Utils {

void IncrementPreferenceInt(std::string_view key);
/// Stored as decimal text.
void SetLongPreference(std::string_view key, std::int64_t value);
std::int64_t GetLongPreference(std::string_view key, std::int64_t defaultValue = 0);

/// Keeps what the test environments store apart from the real thing: "email" becomes "Dev_email".
std::string GetKeyForEnvironment(std::string_view key);

}  // namespace zumi::Utils
