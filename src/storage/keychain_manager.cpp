#include "storage/keychain_manager.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/application.h"
#include "shell/utils/preferences.h"
#include "storage/android/android_keycain_manager.h"
#include "storage/file_access.h"
#include "storage/ios/ios_zumi_api.h"

namespace zumi::KeychainManager {
namespace {

std::map<std::string, std::optional<std::string>> cache;
// Keys that could not be read when last asked for. The first is told of; the keychain is then as a whole.
std::set<std::string> unreadable;

/// What a platform answered: a value, nothing, or why it could not be read now.
struct Read {
  std::optional<std::string> value;
  std::string problem;
};

std::string EditorDataFilePath() {
  return Files::Path(Application::PersistentDataPath()).parent_path() / "SharedKeychain" / "SharedKeychain.json";
}

bool EditorSaveData(const Json& data) {
  const std::string path = EditorDataFilePath();
  return FileAccess::Check("EditorSaveData", path, Files::WriteSecret(path, JsonText(data)));
}

/// Something else in the file's place is left alone, as a file that cannot be read is.
void EditorInitIfNEeded() {
  const std::string path = EditorDataFilePath();
  if (!Files::Exists(path) && !Files::FolderExists(path)) EditorSaveData(Json::object());
}

/// Null for a file that cannot be read, which is then left as it is. Why is logged; a file that cannot be read now is
/// said in `unreadable` instead, when that is asked for. A file that reads but holds no object has lost its values: it
/// is set aside for whoever can mend it, and the keychain begins anew.
Json EditorLoadData(std::string* unreadable = nullptr) {
  EditorInitIfNEeded();
  const std::string path = EditorDataFilePath();
  const Files::Result<std::string> text = Files::Read(path);
  Json data = ParseJson(text.value);
  if (data.is_object()) return data;
  if (text) {
    const bool isBegun =
        Files::SetAside(path, "The editor's keychain", "Not a JSON object") && EditorSaveData(Json::object());
    return isBegun ? Json::object() : Json();
  }
  // A file that is not there holds nothing, as one made a moment ago does.
  if (unreadable && (Files::Exists(path) || Files::FolderExists(path))) {
    *unreadable = text.error;
  } else {
    FileAccess::Check("EditorLoadData", path, {text.error});
  }
  return nullptr;
}

Read EditorGetString(const std::string& key) {
  Read read;
  Json data = EditorLoadData(&read.problem);
  if (data.is_null()) return read;
  const Json& value = data[key];
  return {value.is_null() ? "" : value.is_string() ? value.get<std::string>() : JsonText(value)};
}

bool EditorSetString(const std::string& key, const std::string& value) {
  Json data = EditorLoadData();
  if (data.is_null()) return false;
  data[key] = value;
  return EditorSaveData(data);
}

bool EditorDeleteKey(const std::string& key) {
  Json data = EditorLoadData();
  return !data.is_null() && data.erase(key) > 0 && EditorSaveData(data);
}

Read PlatformGetString(const std::string& key) {
  Read read;
  if (Application::IsAndroid()) {
    read.value = AndroidKeycainManager::Instance->GetString(key, &read.problem);
  } else if (Application::IsIOS()) {
    read.value = IOSZumiAPI::GetKeychainString(key, &read.problem);
  } else {
    read = EditorGetString(key);
  }
  return read;
}

bool PlatformSetString(const std::string& key, const std::string& value) {
  if (Application::IsAndroid()) return AndroidKeycainManager::Instance->SetString(key, value);
  return Application::IsIOS() ? IOSZumiAPI::SetKeychainString(key, value) : EditorSetString(key, value);
}

bool PlatformDeleteKey(const std::string& key) {
  if (Application::IsAndroid()) return AndroidKeycainManager::Instance->DeleteKey(key);
  return Application::IsIOS() ? IOSZumiAPI::RemoveKeychain(key) : EditorDeleteKey(key);
}

template <class Number>
Number GetNumber(const std::string& key, std::optional<Number> (*parse)(std::string_view), std::string_view kind) {
  const std::string text = GetString(key).value_or("");
  const std::optional<Number> number = parse(text);
  if (!number && !text.empty()) Log::Error("value in key[{}] is not {}!", key, kind);
  return number.value_or(0);
}

}  // namespace

std::string GetKeyForEnvironment(const std::string& key) { return Utils::GetKeyForEnvironment(key); }

std::optional<std::string> GetString(const std::string& key) {
  const std::string storedKey = GetKeyForEnvironment(key);
  if (const auto cached = cache.find(storedKey); cached != cache.end()) return cached->second;
  Read read = PlatformGetString(storedKey);
  if (!read.problem.empty()) {
    if (unreadable.empty()) Log::Error("GetString: Failed! key[{}] Exception[{}]", storedKey, read.problem);
    unreadable.insert(storedKey);
    return std::nullopt;
  }
  unreadable.erase(storedKey);
  return cache.emplace(storedKey, std::move(read.value)).first->second;
}

bool CanRead(const std::string& key) {
  GetString(key);
  return !unreadable.contains(GetKeyForEnvironment(key));
}

bool SetString(const std::string& key, const std::string& value) {
  const std::string storedKey = GetKeyForEnvironment(key);
  if (!PlatformSetString(storedKey, value)) return false;
  cache[storedKey] = value;
  return true;
}

bool DeleteKey(const std::string& key) {
  const std::string storedKey = GetKeyForEnvironment(key);
  if (!PlatformDeleteKey(storedKey)) return false;
  cache.erase(storedKey);
  return true;
}

int GetInt(const std::string& key) { return GetNumber(key, Text::ToInt, "an int"); }
bool SetInt(const std::string& key, int value) { return SetString(key, fmt::to_string(value)); }
float GetFloat(const std::string& key) { return GetNumber(key, Text::ToFloat, "a float"); }
bool SetFloat(const std::string& key, float value) { return SetString(key, fmt::to_string(value)); }

void ClearCache() { cache.clear(); }

void EditorDeleteAllData() {
  FileAccess::Delete("EditorDeleteAllData", EditorDataFilePath());
  ClearCache();
}

}  // namespace zumi::KeychainManager
