// The side of `FileManager` that the maker's apps share: a common folder, or on Android the holder's.

#include "platform/core/background.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/net/http.h"
#include "storage/android/android_file_manager.h"
#include "storage/file_access.h"
#include "storage/file_manager.h"
#include "storage/ios/ios_zumi_api.h"

namespace zumi {

using Application::IsAndroid;

// On iOS the folder is the app group's; in the editor it is a sibling of the private folder, so
// "/data/game" gives "/data/SharedFiles". Android sets nothing here, since its files are reached
// through `AndroidFileManager` and not by this path.
void FileManager::SetUpSharedFolder() {
  if (Application::IsIOS()) _sharedFolderPath = IOSZumiAPI::GetAppGroupSharedFolder();
  if (Application::IsEditor()) {
    _sharedFolderPath = Files::Path(GetFolderPath()).parent_path() / "SharedFiles";
    // The result of the check is not used: the path stays set even if the folder could not be
    // made, and later reads and writes then answer for themselves.
    FileAccess::Check("Create SharedFiles Directory", _sharedFolderPath, Files::CreateFolder(_sharedFolderPath));
  }
}

bool FileManager::HasSharedFolder() const {
  // Android has to come first: no path is set for it, so the test of `_sharedFolderPath` says
  // nothing about it.
  return IsAndroid() || IsGiven(_sharedFolderPath, "sharedFolderPath is null or empty");
}

// The name "cover" gives the shared path of "cover.png", in the same place as the text files. An
// empty name gives an empty path, which callers take as "no such texture".
std::string FileManager::GetSharedTexturePathFromName(const std::string& textureName) const {
  return IsGiven(textureName, "textureName is null or empty!") ? GetSharedTextFilePath(textureName + ".png") : "";
}

bool FileManager::SharedTextureExists(const std::string& textureName) {
  const std::string path = GetSharedTexturePathFromName(textureName);
  return !path.empty() && FileExists(path, true);
}

bool FileManager::SaveSharedTexture(const std::string& textureName, const TexturePtr& texture, bool allowOverwrite) {
  if (!texture) Log::Error("SaveSharedTexture: texture is null! textureName[{}]", textureName);
  // The `&&` keeps a null texture from being encoded; it has been logged by then and gives false.
  return texture && SaveSharedTexture(textureName, texture->EncodePng(), allowOverwrite);
}

bool FileManager::SaveSharedTexture(const std::string& textureName, std::string_view textureBytes,
                                    bool allowOverwrite) {
  if (textureBytes.empty()) {
    Log::Error("SaveSharedTexture: textureBytes is null! textureName[{}]", textureName);
    return false;
  }
  const std::string path = GetSharedTexturePathFromName(textureName);
  if (path.empty() || !HasSharedFolder()) return false;
  // With `allowOverwrite` the existence of the file is not even asked about.
  if (!allowOverwrite && SharedTextureExists(textureName)) {
    Log::Error("SaveSharedTexture: Texture {} already exists!", textureName);
    return false;
  }
  // Android takes the bare texture name, the other platforms the full path with its ".png".
  const bool isSaved = IsAndroid() ? AndroidFileManager::Instance->SaveTextureBytes(textureName, textureBytes)
                                   : FileAccess::Write("SaveSharedTexture", path, textureBytes);
  // A "not there" remembered from before the save would hide the new file from
  // `SharedTextureExists`. After a failed save the old answer is kept.
  if (isSaved) _cachedFileExistsCheck.erase(path);
  return isSaved;
}

// Never replaces a texture: one that exists is logged and left. The strings are taken by value
// because the routine can outlive the caller's own, and the outcome is not reported back.
Routine FileManager::SaveSharedTextureAsync(std::string textureName, std::string textureBytes) {
  if (!IsGiven(textureBytes, fmt::format("textureBytes is null! textureName[{}]", textureName))) co_return;
  const std::string path = GetSharedTexturePathFromName(textureName);
  if (path.empty()) co_return;
  if (SharedTextureExists(textureName)) {
    Log::Error("Texture {} already exists!", textureName);
  } else if (!IsAndroid()) {
    // Existence was ruled out just above, so `true` only spares a second check. This branch writes
    // without suspending.
    SaveSharedTexture(textureName, textureBytes, true);
  } else {
    // Also beforehand: the file is written even if the caller stops this routine.
    _cachedFileExistsCheck.erase(path);
    co_await AndroidFileManager::Instance->SaveTextureBytesAsync(textureName, std::move(textureBytes));
    // Needed a second time: while the save was awaited, another call may have asked for the file
    // and had "not there" remembered again.
    _cachedFileExistsCheck.erase(path);
  }
}

// A missing texture gives false either way; `logErrorIfNotExist` only decides whether that is
// logged.
bool FileManager::DeleteSharedTexture(const std::string& textureName, bool logErrorIfNotExist) {
  if (!SharedTextureExists(textureName)) {
    if (logErrorIfNotExist) Log::Error("Texture {} doesn't exists!", textureName);
    return false;
  }
  const std::string path = GetSharedTexturePathFromName(textureName);
  // `DeleteFile` works on file names, so the extension is added here, unlike in the calls that
  // take a texture name.
  const bool isDeleted = IsAndroid()
                             ? AndroidFileManager::Instance->DeleteFile(textureName + ".png", logErrorIfNotExist)
                             : FileAccess::Delete("DeleteSharedTexture", SetPrivatePathIfNeeded(path));
  if (!isDeleted) return false;
  _cachedFileExistsCheck.erase(path);
  // `TryLoadSharedTexture` looks in memory before it asks for the file, so an entry left here
  // would keep the deleted texture alive for later callers.
  _cachedSharedTextures.erase(textureName);
  return true;
}

// Null means only that the texture is not in memory; the file may still exist.
TexturePtr FileManager::CachedSharedTexture(const std::string& textureName) const {
  const auto cached = _cachedSharedTextures.find(textureName);
  return cached == _cachedSharedTextures.end() ? nullptr : cached->second;
}

TexturePtr FileManager::TryLoadSharedTexture(const std::string& textureName) {
  if (!IsGiven(textureName, "textureName is null or empty") || !HasSharedFolder()) return nullptr;
  TexturePtr texture = CachedSharedTexture(textureName);
  // One return for two cases: the texture found in memory, or null when there is no file to load.
  if (texture || !SharedTextureExists(textureName)) return texture;
  if (IsAndroid()) {
    texture = AndroidFileManager::Instance->GetTexture2D(textureName);
    if (!texture) Log::Error("texture is null");
  } else {
    texture = FileAccess::ReadTexture("TryLoadSharedTexture", textureName, GetSharedTexturePathFromName(textureName));
  }
  KeepOrForget(textureName, texture);
  return texture;
}

// A null is not stored, so a failed load leaves nothing in memory and the next call tries again
// from the file.
void FileManager::KeepOrForget(const std::string& textureName, const TexturePtr& texture) {
  if (texture) {
    _cachedSharedTextures[textureName] = texture;
  } else {
    // The file may have been deleted as damaged.
    _cachedFileExistsCheck.erase(GetSharedTexturePathFromName(textureName));
  }
}

SpritePtr FileManager::GetSharedSprite(const std::string& textureName) {
  const TexturePtr texture = TryLoadSharedTexture(textureName);
  if (!texture) Log::Error("No shared texture found with name {}", textureName);
  return Sprite::FromTexture(texture, "SharedTexture_" + textureName);
}

void FileManager::TryLoadSharedTextureAsync(const std::string& textureName, Ref<Object> owner,
                                            TextureCallback callback) {
  // `owner` is tested when the load ends, not when it starts. The load itself runs on regardless
  // and fills the cache for later callers.
  Start(LoadSharedTexture(textureName, [owner, callback = std::move(callback)](TexturePtr texture) {
    if (owner && callback) Guarded("a shared texture's callback", [&] { callback(std::move(texture)); });
  }));
}

// Looks in memory, then for a load under way, then for the file, and only then reads. Each way out
// calls `callback` once, with null for a failure; a routine that is stopped before its end does
// not call it.
Routine FileManager::LoadSharedTexture(std::string textureName, TextureCallback callback) {
  if (!IsGiven(textureName, "textureName is null or empty") || !HasSharedFolder()) co_return callback(nullptr);
  TexturePtr texture = CachedSharedTexture(textureName);
  if (texture) co_return callback(texture);

  auto& inProgress = _sharedTexturesAsyncLoadingInProgress;
  if (inProgress.contains(textureName)) {
    // A copy of the pointer, because the loading routine erases the map entry as soon as it is
    // done, before the waiting ones look again.
    const auto joined = inProgress[textureName];
    co_await Until([&] { return joined->isDone; });
    co_return callback(joined->texture);
  }
  if (!SharedTextureExists(textureName)) co_return callback(nullptr);

  // Entered before the first `co_await`, so that a second call for the same name joins this load
  // instead of reading the file twice.
  const auto request = inProgress[textureName] = std::make_shared<AsyncTextureRequest>();
  // The outer optional tells "no answer yet" from "answered with null". It is shared because a
  // loader may keep a copy of `take` and call it later.
  const auto arrival = std::make_shared<std::optional<TexturePtr>>();
  {
    // The braces end the life of `take` before the loop below. Its own hold on `arrival` would
    // keep the count at 2 or more, and the loop could never see that nobody is left to answer.
    const auto take = [arrival](TexturePtr loaded) { *arrival = std::move(loaded); };
    if (IsAndroid()) {
      co_await AndroidFileManager::Instance->GetTexture2DAsync(textureName, take);
    } else {
      co_await FileAccess::ReadTextureAsync("DownloadTexture", GetSharedTexturePathFromName(textureName), take);
    }
  }
  // A load that joined one under way has ended before its callback: whoever holds a copy of it may still call it.
  while (!arrival->has_value() && arrival.use_count() > 1) co_await NextFrame();
  // Without an arrival, the last copy of `take` is gone and no answer can come any more; that
  // counts as a failed load.
  texture = arrival->value_or(nullptr);
  KeepOrForget(textureName, texture);
  *request = {.isDone = true, .texture = texture};
  // The callback comes last, so one that asks for the same texture again finds it in memory, or
  // after a failure starts a new load rather than joining this finished one.
  inProgress.erase(textureName);
  callback(texture);
}

void FileManager::StopAndDiscardAllAsyncOperations() {
  StopAllRoutines();
  // Stopped routines no longer reach the line that erases their entry. An entry left behind would
  // never be done, and later loads of that name would wait on it for good.
  _sharedTexturesAsyncLoadingInProgress.clear();
}

// Only the texture in memory goes. The file stays, and the next load reads it afresh, which is
// also how a file overwritten since is picked up.
void FileManager::RemoveSharedTextureFromMemory(const std::string& textureName) {
  if (IsGiven(textureName, "textureName is null or empty!") && _cachedSharedTextures.erase(textureName) == 0) {
    Log::Error("No shared texture found in chache for textureName[{}]", textureName);
  }
}

std::optional<std::string> FileManager::TryLoadSharedTextFile(const std::string& fileName) const {
  if (!IsGiven(fileName, "TryLoadSharedTextFile: fileName is null or empty") || !HasSharedFolder()) return std::nullopt;
  if (!IsAndroid()) {
    const std::string path = GetSharedTextFilePath(fileName);
    // Asked through `Files::Exists`, not through the `FileExists` used for textures, so text files
    // have no remembered answer to erase after a save or delete.
    return Files::Exists(path) ? FileAccess::Read("TryLoadSharedTextFile", path) : std::nullopt;
  }
  if (!AndroidFileManager::Instance->TextFileExists(fileName)) return std::nullopt;
  std::optional<std::string> content = AndroidFileManager::Instance->GetText(fileName);
  if (!content) Log::Info("content is null for fileName[{}]", fileName);
  return content;
}

bool FileManager::SaveSharedTextFile(const std::string& fileName, std::string_view content) const {
  if (IsAndroid()) return AndroidFileManager::Instance->SaveFileText(fileName, content);
  return HasSharedFolder() &&
         FileAccess::Write("SaveSharedTextFile", SetPrivatePathIfNeeded(GetSharedTextFilePath(fileName)), content);
}

void FileManager::SaveSharedTextFileInBackground(const std::string& fileName, std::string content) const {
  if (IsAndroid()) {
    // On Android the save is made on the calling thread.
    SaveSharedTextFile(fileName, content);
  } else if (HasSharedFolder()) {
    // The path is worked out before the work is handed over, and the lambda owns both its strings,
    // so the background work does not touch this object. The result of the write is dropped.
    Background::Run([path = SetPrivatePathIfNeeded(GetSharedTextFilePath(fileName)), content = std::move(content)] {
      FileAccess::Write("SaveSharedTextFile", path, content);
    });
  }
}

bool FileManager::DeleteSharedTextFile(const std::string& fileName, bool logErrorIfNotExist) const {
  if (IsAndroid()) return AndroidFileManager::Instance->DeleteFile(fileName, logErrorIfNotExist);
  if (!HasSharedFolder()) return false;
  const std::string path = GetSharedTextFilePath(fileName);
  if (Files::Exists(path)) return FileAccess::Delete("DeleteSharedTextFile", path);
  if (logErrorIfNotExist) Log::Error("DeleteSharedTextFile: fileName {} doesn't exists!", fileName);
  return false;
}

// `operation` only names the caller in the log. The platform is tested separately because
// `HasSharedFolder` says yes on Android.
bool FileManager::HasSharedAudio(std::string_view operation) const {
  if (IsAndroid()) Log::Error("{}: ANDROID NOT SUPPORTED!", operation);
  return !IsAndroid() && HasSharedFolder();
}

Routine FileManager::TryLoadSharedAudioClip(std::string fileName, std::function<void(AudioClipPtr)> callback) const {
  const std::string path = GetSharedAudioClipPath(fileName);
  if (!IsGiven(fileName, "fileName is null or empty") || !HasSharedAudio("TryLoadSharedAudioClip") ||
      !Files::Exists(path)) {
    co_return callback(nullptr);
  }
  Object waiter;
  std::optional<Http::Reply> file;
  // The reply is written through a reference into this routine's frame. `waiter`, passed along
  // with the request, lives in that same frame.
  Http::ReadLocalFile(path, &waiter, [&](const Http::Reply& reply) { file = reply; });
  co_await Until([&] { return file.has_value(); });

  // `FromBytes` is given the reply's own error field, so the log below has one place to take the
  // reason from, whether reading or decoding failed.
  const AudioClipPtr clip =
      file->IsOk() ? AudioClip::FromBytes(std::move(file->body), fileName, &file->error) : nullptr;
  if (!clip) {
    Log::Error("DownloadAudioClip: error[{}] uri[{}]", file->error, path);
    Log::Info("content is null for fileName[{}] in path[{}]", fileName, path);
  }
  callback(clip);
}

bool FileManager::SaveSharedAudioClip(const std::string& fileName, std::string_view data) const {
  // The tests run from left to right and the first that fails ends the save, so nothing is written
  // for empty data or on Android.
  return IsGiven(data, fmt::format("data is null! fileName[{}]", fileName)) && HasSharedAudio("SaveSharedAudioClip") &&
         FileAccess::Write("SaveSharedAudioClip", SetPrivatePathIfNeeded(GetSharedAudioClipPath(fileName)), data);
}

bool FileManager::DeleteSharedAudioClip(const std::string& fileName, bool logErrorIfNotExist) const {
  if (!HasSharedAudio("DeleteSharedAudioClip")) return false;
  const std::string path = GetSharedAudioClipPath(fileName);
  if (Files::Exists(path)) return FileAccess::Delete("DeleteSharedAudioClip", path);
  if (logErrorIfNotExist) Log::Error("fileName {} doesn't exists!", fileName);
  return false;
}

}  // namespace zumi
