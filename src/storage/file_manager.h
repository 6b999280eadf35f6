#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/audio.h"
#include "platform/media/sprite.h"
#include "platform/scene/component.h"

namespace zumi {

/// The app's file store: its private pictures and texts, and those it shares with the maker's other apps. A failure is
/// logged and answered with false, null or nothing.
class FileManager : public Component {
 public:
  using TextureCallback = std::function<void(TexturePtr)>;

  static inline Ref<FileManager> instance;

  bool IsReady() const { return _isReady; }
  void OnGameResume() { _cachedFileExistsCheck.clear(); }
  /// Forgets the loaded textures; whoever still uses one keeps it.
  void ClearCachedTextures();
  /// The answer is kept until that file is saved or deleted here, or the app resumes.
  bool FileExists(const std::string& path, bool isShared);

  // Private textures

  const std::vector<std::string>& GetFilesList() const { return _nameList.list; }
  void SaveFileNamesToPreferences() const;
  static std::string GetTexturePathFromName(const std::string& textureName);
  /// Also brings the names list into line with the disk.
  bool TextureExists(const std::string& textureName);
  bool SaveTexture(const std::string& textureName, const TexturePtr& texture, bool allowOverwrite);
  bool SaveTexture(const std::string& textureName, std::string_view textureBytes, bool allowOverwrite);
  bool DeleteTexture(const std::string& textureName, bool logErrorIfNotExist);
  TexturePtr TryLoadTexture(const std::string& textureName);
  SpritePtr GetSprite(const std::string& textureName);

  // Private text files. These touch no cache, so any thread may call them.

  static const std::string& GetFolderPath();
  static std::string GetTextFilePath(const std::string& fileName) { return GetFolderPath() + "/" + fileName; }
  static std::optional<std::string> TryLoadTextFile(const std::string& fileName);
  static bool SaveTextFile(const std::string& fileName, std::string_view content);
  static bool DeleteTextFile(const std::string& fileName, bool logErrorIfNotExist);

  // Shared textures

  /// Empty on Android, where the shared files lie with whichever app holds them.
  const std::string& GetSharedFolderPath() const { return _sharedFolderPath; }
  std::string GetSharedTexturePathFromName(const std::string& textureName) const;
  bool SharedTextureExists(const std::string& textureName);
  bool SaveSharedTexture(const std::string& textureName, const TexturePtr& texture, bool allowOverwrite);
  bool SaveSharedTexture(const std::string& textureName, std::string_view textureBytes, bool allowOverwrite);
  /// Never overwrites. `SharedTextureExists` tells afterwards how it went.
  Routine SaveSharedTextureAsync(std::string textureName, std::string textureBytes);
  bool DeleteSharedTexture(const std::string& textureName, bool logErrorIfNotExist);
  TexturePtr TryLoadSharedTexture(const std::string& textureName);
  SpritePtr GetSharedSprite(const std::string& textureName);
  /// Calls back once if `owner` lives, with null after a failure; at once when there is nothing to wait for. Requests
  /// for one name share one load.
  void TryLoadSharedTextureAsync(const std::string& textureName, Ref<Object> owner, TextureCallback callback);
  bool IsSharedTextureInMemory(const std::string& textureName) const {
    return _cachedSharedTextures.contains(textureName);
  }
  /// Lets go of the texture, which is freed as soon as nothing shows it.
  void RemoveSharedTextureFromMemory(const std::string& textureName);
  /// The loads under way never call back.
  void StopAndDiscardAllAsyncOperations();

  // Shared text files

  std::string GetSharedTextFilePath(const std::string& fileName) const { return _sharedFolderPath + "/" + fileName; }
  std::optional<std::string> TryLoadSharedTextFile(const std::string& fileName) const;
  bool SaveSharedTextFile(const std::string& fileName, std::string_view content) const;
  /// On a worker thread, which may outlive the store; on Android at once.
  void SaveSharedTextFileInBackground(const std::string& fileName, std::string content) const;
  bool DeleteSharedTextFile(const std::string& fileName, bool logErrorIfNotExist) const;

  // Shared audio clips, which Android does not have

  std::string GetSharedAudioClipPath(const std::string& fileName) const {
    return GetSharedTextFilePath(fileName + ".mp3");
  }
  Routine TryLoadSharedAudioClip(std::string fileName, std::function<void(AudioClipPtr)> callback) const;
  bool SaveSharedAudioClip(const std::string& fileName, std::string_view data) const;
  bool DeleteSharedAudioClip(const std::string& fileName, bool logErrorIfNotExist) const;

 private:
  struct NameList {
    std::vector<std::string> list;

    DESCRIBE_RECORD(NameList, (), list)
  };

  struct AsyncTextureRequest {
    bool isDone = false;
    TexturePtr texture;
  };

  static constexpr std::string_view PREFERENCES_KEY = "ZumiCore_FilesList";

  /// On iOS, some writes and deletes need the path behind the link "/var".
  static std::string SetPrivatePathIfNeeded(const std::string& path);
  /// Logs `error` for an empty text.
  static bool IsGiven(std::string_view text, std::string_view error);

  void OnCreate() override;
  void OnStart() override { _isReady = true; }
  void OnLowMemory();

  void LoadFilesList();
  void SetListed(const std::string& textureName, bool isListed);

  void SetUpSharedFolder();
  bool HasSharedFolder() const;
  bool HasSharedAudio(std::string_view operation) const;
  TexturePtr CachedSharedTexture(const std::string& textureName) const;
  /// After a load: keeps what came, or forgets whether the file exists.
  void KeepOrForget(const std::string& textureName, const TexturePtr& texture);
  Routine LoadSharedTexture(std::string textureName, TextureCallback callback);

  NameList _nameList;
  std::string _sharedFolderPath;
  bool _isReady = false;
  std::map<std::string, TexturePtr> _cachedTextures;
  std::map<std::string, TexturePtr> _cachedSharedTextures;
  std::map<std::string, bool> _cachedFileExistsCheck;
  std::map<std::string, std::shared_ptr<AsyncTextureRequest>> _sharedTexturesAsyncLoadingInProgress;

  DESCRIBE(FileManager, Component)
};

}  // namespace zumi
