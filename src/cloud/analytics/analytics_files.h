#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/utils/loading.h"

/// Where analytics keeps its small files: with the app on Android, and elsewhere in the folder that the maker's apps
/// share. Names get the environment's prefix. Main thread only.
namespace zumi::AnalyticsFiles {

std::string PathOf(std::string_view name);

std::optional<std::string> TryLoad(std::string_view name);
void Save(std::string_view name, std::string_view content);
/// As `Save`, for a few bytes that change often and that no other thread reads. A text as long as the old one is
/// written over it in one go, because replacing a file makes some file systems wait for the disk.
void Overwrite(std::string_view name, std::string_view content);
void SaveInBackground(std::string_view name, std::string content);

/// Nothing for a file that is missing, empty or unreadable.
template <class Record>
std::optional<Record> TryLoadRecord(std::string_view name) {
  const std::string text = TryLoad(name).value_or("");
  return text.empty() ? std::nullopt : Utils::TryLoadSerializableClassFromString<Record>(text);
}

/// For diagnostic texts.
std::string Indented(std::string_view json);

}  // namespace zumi::AnalyticsFiles
