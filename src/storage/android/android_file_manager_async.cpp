// The loads and saves of `AndroidFileManager` that keep the main thread free.

#include <vector>

#include "platform/core/log.h"
#include "platform/device/android_companion.h"
#include "storage/android/android_file_manager.h"
#include "storage/android/companion_wait.h"
#include "storage/file_access.h"

namespace zumi {

struct AndroidFileManager::AndroidTextureLoader {
  std::shared_ptr<const ImageLoaderBridge::Loader> loader;
  TexturePtr texture;
  std::vector<std::function<void(TexturePtr)>> action;
  bool isLoaded = false;
};

struct AndroidFileManager::AndroidFileSaver {
  std::shared_ptr<const FileSaverBridge::Saver> saver;
  bool isSucceeded = false;
  bool isSavingFinished = false;
};

namespace {

template <class Entry>
std::shared_ptr<Entry> Pending(std::map<std::string, std::weak_ptr<Entry>>& queue, const std::string& name) {
  std::erase_if(queue, [](const auto& entry) { return entry.second.expired(); });
  return queue.contains(name) ? queue[name].lock() : nullptr;
}

}  // namespace

Routine AndroidFileManager::GetTexture2DAsync(std::string textureName,
                                              std::function<void(TexturePtr)> onGetTextureAction) {
  if (!onGetTextureAction) onGetTextureAction = [](TexturePtr) {};
  if (IsHolder()) {
    co_await FileAccess::ReadTextureAsync("GetTexture2DAsync", CreateTexturePathFromName(textureName),
                                          onGetTextureAction);
    co_return;
  }

  const std::string name = textureName + ".png";
  if (const auto pending = Pending(_loadingTexturesQueue, name)) {
    co_return pending->action.push_back(onGetTextureAction);
  }
  const auto entry = std::make_shared<AndroidTextureLoader>(AndroidTextureLoader{.action = {onGetTextureAction}});
  _loadingTexturesQueue[name] = entry;
  try {
    entry->loader = ImageLoaderBridge::Current().LoadAsync(name, Authority());
  } catch (const DeviceError& error) {
    Log::Error("Failed to load async! Exception: {}", error.what());
  }

  if (entry->loader) co_await WaitForCompanion(&entry->isLoaded);
  if (entry->isLoaded && entry->loader->loadedData) {
    const auto read = [loader = entry->loader] { return Files::Result<std::string>{{}, *loader->loadedData}; };
    FileAccess::Decoded picture;
    co_await FileAccess::DecodeInBackground(read, [&](FileAccess::Decoded decoded) { picture = std::move(decoded); });
    entry->texture = std::move(picture.texture);
    // The holder's provider serves the file as it lies, so bytes that are no picture are a damaged file.
    if (picture.damaged) DeleteDamagedInHolder("GetTexture2DAsync", name, *picture.damaged, picture.error);
  }

  _loadingTexturesQueue.erase(name);
  if (!entry->texture) Log::Error("GetTexture2DAsync: texture name[{}] authority[{}]", name, Authority());
  for (const auto& action : entry->action) Guarded("a shared texture's callback", [&] { action(entry->texture); });
}

void AndroidFileManager::OnAsyncTextureLoaded(const std::string& textureName) {
  // An unfinished loader means that the message is for an earlier load of that name, which was stopped.
  const auto entry = Pending(_loadingTexturesQueue, textureName);
  if (!entry || !entry->loader || !entry->loader->isFinished) {
    return Log::Error("OnAsyncTextureLoaded: Got textureName[{}] but not waiting for it!", textureName);
  }
  entry->isLoaded = true;
}

Routine AndroidFileManager::SaveTextureBytesAsync(std::string textureName, std::string fileBytes) {
  if (IsHolder()) {
    co_await FileAccess::WriteAsync("SaveTextureBytesAsync", CreateTexturePathFromName(textureName),
                                    std::move(fileBytes));
    co_return;
  }

  const std::string name = textureName + ".png";
  if (Pending(_savingFilesQueue, name)) co_return;
  const auto entry = std::make_shared<AndroidFileSaver>();
  _savingFilesQueue[name] = entry;
  try {
    entry->saver = FileSaverBridge::Current().SaveAsync(name, Authority(), std::move(fileBytes));
  } catch (const DeviceError& error) {
    Log::Error("Failed to save async! Exception: {}", error.what());
  }

  if (entry->saver) co_await WaitForCompanion(&entry->isSavingFinished);
  if (!entry->isSucceeded) Log::Error("SaveTextureBytesAsync: texture name[{}] authority[{}]", name, Authority());
}

void AndroidFileManager::OnAsyncFileSaved(const std::string& fileName) {
  const auto entry = Pending(_savingFilesQueue, fileName);
  if (!entry || !entry->saver || !entry->saver->isFinished) {
    return Log::Error("OnAsyncFileSaved: Got fileName[{}] but not waiting for it!", fileName);
  }
  entry->isSucceeded = entry->saver->savingResult;
  entry->isSavingFinished = true;
}

}  // namespace zumi
