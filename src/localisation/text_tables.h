#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/describe.h"

namespace zumi {

struct LocalizationItem {
  std::string key;
  std::string value;

  DESCRIBE_RECORD(LocalizationItem, (), key, value)
};

/// One language's texts, as they are written in a table.
struct LocalizationData {
  std::vector<LocalizationItem> items;

  DESCRIBE_RECORD(LocalizationData, (), items)
};

namespace TextTables {

inline constexpr std::string_view kCoreFolder = "ZumiCore/Localization";
inline constexpr std::string_view kGameFolder = "Localization";
inline constexpr std::string_view kEnglish = "localizedText_en";

/// Nothing for a missing table, and for a broken one, which is logged.
std::optional<LocalizationData> Load(std::string_view folder, std::string_view name);

/// A development check. Logs a report on each of the named tables: as an error for one that is missing, repeats a key,
/// or lacks a key of one of the `models`. Tells whether there was no error.
bool Validate(std::string_view folder, const std::vector<std::string>& names, const std::vector<std::string>& models);

}  // namespace TextTables
}  // namespace zumi
