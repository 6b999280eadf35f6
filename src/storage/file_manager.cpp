#include "storage/file_manager.h"

#include <algorithm>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/preferences.h"
#include "platform/scene/scenes.h"
#include "storage/android/android_file_manager.h"
#include "storage/file_access.h"

namespace zumi {

REGISTER_COMPONENT(FileManager)

void FileManager::OnCreate() {
  if (!BecomeSingleInstance(instance)) return;
  Application::OnLowMemory().Subscribe(this, &FileManager::OnLowMemory);
  Scenes::OnActiveSceneChanged.Subscribe(this, [this](Ref<Scene>) { ClearCachedTextures(); });
  SetUpSharedFolder();
  // Before the first run, so that an early save cannot replace the stored list with a shorter one.
  LoadFilesList();
}

void FileManager::OnLowMemory() {
  Log::Info("OnLowMemory");
  if (!Application::IsAndroid()) ClearCachedTextures();
}

void FileManager::ClearCachedTextures() {
  _cachedTextures.clear();
  _cachedSharedTextures.clear();
}

bool FileManager::IsGiven(std::string_view text, std::string_view error) {
  if (text.empty()) Log::Error("{}", error);
  return !text.empty();
}

const std::string& FileManager::GetFolderPath() { return Application::PersistentDataPath(); }

std::string FileManager::SetPrivatePathIfNeeded(const std::string& path) {
  if (!Application::IsIOS()) return path;
  return (path.starts_with('/') ? "/private" : "/private/") + path;
}

bool FileManager::FileExists(const std::string& path, bool isShared) {
  if (!IsGiven(path, "path is null or empty!")) return false;
  if (const auto known = _cachedFileExistsCheck.find(path); known != _cachedFileExistsCheck.end()) return known->second;
  const bool exists = isShared && Application::IsAndroid()
                          ? AndroidFileManager::Instance->TextureExists(Files::Path(path).stem())
                          : Files::Exists(path);
  return _cachedFileExistsCheck[path] = exists;
}

void FileManager::LoadFilesList() {
  const std::string stored = Preferences::GetString(PREFERENCES_KEY);
  if (stored.empty()) return;
  if (std::optional<NameList> names = FromJson<NameList>(stored)) {
    _nameList = std::move(*names);
  } else {
    Log::Error("LoadFilesList: Failed! PREFERENCES_KEY[{}] Exception[Not a JSON object]", PREFERENCES_KEY);
  }
}

void FileManager::SaveFileNamesToPreferences() const { Preferences::SetString(PREFERENCES_KEY, ToJson(_nameList)); }

void FileManager::SetListed(const std::string& textureName, bool isListed) {
  std::vector<std::string>& names = _nameList.list;
  if (!isListed) {
    std::erase(names, textureName);
  } else if (std::count(names.begin(), names.end(), textureName) == 0) {
    names.push_back(textureName);
  }
  SaveFileNamesToPreferences();
}

std::string FileManager::GetTexturePathFromName(const std::string& textureName) {
  return IsGiven(textureName, "textureName is null or empty!") ? GetTextFilePath(textureName + ".png") : "";
}

bool FileManager::TextureExists(const std::string& textureName) {
  const std::string path = GetTexturePathFromName(textureName);
  if (path.empty()) return false;
  const bool isListed = std::count(_nameList.list.begin(), _nameList.list.end(), textureName) > 0;
  const bool isOnDisk = FileExists(path, false);
  if (isOnDisk && !isListed) Log::Error("Name {} is NOT in the list but actually exists!", textureName);
  if (isListed && !isOnDisk) Log::Error("Name {} is in the list but not actually exists!", textureName);
  if (isListed != isOnDisk) SetListed(textureName, isOnDisk);
  return isOnDisk;
}

bool FileManager::SaveTexture(const std::string& textureName, const TexturePtr& texture, bool allowOverwrite) {
  if (!texture) Log::Error("texture is null! textureName[{}]", textureName);
  return texture && SaveTexture(textureName, texture->EncodePng(), allowOverwrite);
}

bool FileManager::SaveTexture(const std::string& textureName, std::string_view textureBytes, bool allowOverwrite) {
  if (!IsGiven(textureBytes, fmt::format("textureBytes is null! textureName[{}]", textureName))) return false;
  const std::string path = GetTexturePathFromName(textureName);
  if (path.empty()) return false;
  if (!allowOverwrite && TextureExists(textureName)) {
    Log::Error("Texture {} already exists!", textureName);
    return false;
  }
  if (!FileAccess::Write("SaveTexture", path, textureBytes)) return false;
  _cachedFileExistsCheck.erase(path);
  SetListed(textureName, true);
  return true;
}

bool FileManager::DeleteTexture(const std::string& textureName, bool logErrorIfNotExist) {
  if (!TextureExists(textureName)) {
    if (logErrorIfNotExist) Log::Error("Texture {} doesn't exists!", textureName);
    return false;
  }
  const std::string path = GetTexturePathFromName(textureName);
  if (!FileAccess::Delete("DeleteTexture", SetPrivatePathIfNeeded(path))) return false;
  _cachedFileExistsCheck.erase(path);
  _cachedTextures.erase(textureName);
  SetListed(textureName, false);
  return true;
}

TexturePtr FileManager::TryLoadTexture(const std::string& textureName) {
  if (!IsGiven(textureName, "textureName is null or empty")) return nullptr;
  if (const auto cached = _cachedTextures.find(textureName); cached != _cachedTextures.end()) return cached->second;
  if (!TextureExists(textureName)) return nullptr;
  const std::string path = GetTexturePathFromName(textureName);
  TexturePtr texture = FileAccess::ReadTexture("TryLoadTexture", textureName, path);
  if (texture) {
    _cachedTextures[textureName] = texture;
  } else {
    // The file may have been deleted as damaged.
    _cachedFileExistsCheck.erase(path);
    SetListed(textureName, false);
  }
  return texture;
}

SpritePtr FileManager::GetSprite(const std::string& textureName) {
  const TexturePtr texture = TryLoadTexture(textureName);
  if (!texture) Log::Error("No texture found with name {}", textureName);
  return Sprite::FromTexture(texture, textureName);
}

std::optional<std::string> FileManager::TryLoadTextFile(const std::string& fileName) {
  if (!IsGiven(fileName, "TryLoadTextFile: fileName is null or empty")) return std::nullopt;
  const std::string path = GetTextFilePath(fileName);
  return Files::Exists(path) ? FileAccess::Read("TryLoadTextFile", path) : std::nullopt;
}

bool FileManager::SaveTextFile(const std::string& fileName, std::string_view content) {
  return FileAccess::Write("SaveTextFile", SetPrivatePathIfNeeded(GetTextFilePath(fileName)), content);
}

bool FileManager::DeleteTextFile(const std::string& fileName, bool logErrorIfNotExist) {
  const std::string path = GetTextFilePath(fileName);
  if (Files::Exists(path)) return FileAccess::Delete("DeleteTextFile", path);
  if (logErrorIfNotExist) Log::Error("DeleteTextFile: fileName {} doesn't exists!", fileName);
  return false;
}

}  // namespace zumi
