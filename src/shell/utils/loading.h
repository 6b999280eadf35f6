#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/device/preferences.h"

/// Resources and JSON records. What cannot be loaded is logged, and gives nothing.
namespace zumi::Utils {

void LogMissingAsset(const std::type_info& type, std::string_view path);
void LogUnreadableRecord(const std::type_info& type, std::string_view dataString);
/// Whether the `source` given as `argument` to the loading `operation` is not empty; logs if it is.
bool HasSource(std::string_view operation, const std::type_info& type, std::string_view argument,
               std::string_view source);

/// A private or shared text file of the file store; empty when there is none.
std::string StoredText(const std::string& fileName, bool isShared);

/// A template, a sprite, a clip: any class with a static `Load(path)`.
template <class T>
auto LoadFromResources(const std::string& path) {
  auto asset = T::Load(path);
  if (!asset) LogMissingAsset(typeid(T), path);
  return asset;
}

template <class T>
std::optional<T> TryLoadSerializableClassFromString(std::string_view dataString) {
  if (!HasSource(__func__, typeid(T), "dataString", dataString)) return std::nullopt;
  std::optional<T> record = FromJson<T>(dataString);
  if (!record) LogUnreadableRecord(typeid(T), dataString);
  return record;
}

/// A preference that holds nothing is no error.
template <class T>
std::optional<T> TryLoadSerializableClassFromPreferences(std::string_view preferenceKey) {
  if (!HasSource(__func__, typeid(T), "preferenceKey", preferenceKey)) return std::nullopt;
  const std::string text = Preferences::GetString(preferenceKey);
  return text.empty() ? std::nullopt : TryLoadSerializableClassFromString<T>(text);
}

template <class T>
std::optional<T> TryLoadSerializableClassFromResources(std::string_view path) {
  if (!HasSource(__func__, typeid(T), "path", path)) return std::nullopt;
  const std::optional<std::string> text = Resources::LoadText(path);
  if (!text) LogMissingAsset(typeid(T), path);
  return text ? TryLoadSerializableClassFromString<T>(*text) : std::nullopt;
}

/// A file that is missing or empty is no error.
template <class T>
std::optional<T> TryLoadSerializableClassFromTextFile(const std::string& fileName) {
  if (!HasSource(__func__, typeid(T), "fileName", fileName)) return std::nullopt;
  const std::string text = StoredText(fileName, false);
  return text.empty() ? std::nullopt : TryLoadSerializableClassFromString<T>(text);
}

template <class T>
std::optional<T> TryLoadSerializableClassFromSharedTextFile(const std::string& fileName) {
  if (!HasSource(__func__, typeid(T), "fileName", fileName)) return std::nullopt;
  const std::string text = StoredText(fileName, true);
  return text.empty() ? std::nullopt : TryLoadSerializableClassFromString<T>(text);
}

}  // namespace zumi::Utils
