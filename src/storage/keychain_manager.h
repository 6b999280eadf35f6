#pragma once

#include <optional>
#include <string>

/// The keychain that the maker's apps on one device share. Keys get the environment's prefix, and what was read stays
/// cached until the app resumes. On Android, values from a sibling app are there once `AndroidKeycainManager` is ready.
namespace zumi::KeychainManager {

std::string GetKeyForEnvironment(const std::string& key);

/// A key that holds nothing gives nothing on Android, and empty text elsewhere; a key that cannot be read now gives
/// nothing too, is told of once, and is asked for again the next time.
std::optional<std::string> GetString(const std::string& key);
/// Whether `key` can be read now. One that cannot may still hold a good value, which nothing is to replace.
bool CanRead(const std::string& key);
bool SetString(const std::string& key, const std::string& value);
bool DeleteKey(const std::string& key);

/// A missing value, or one that is no such number, reads as 0.
int GetInt(const std::string& key);
bool SetInt(const std::string& key, int value);
float GetFloat(const std::string& key);
bool SetFloat(const std::string& key, float value);

void ClearCache();
inline void OnGameResume() { ClearCache(); }

/// Deletes the file that stands in for the keychain in the editor.
void EditorDeleteAllData();

}  // namespace zumi::KeychainManager
