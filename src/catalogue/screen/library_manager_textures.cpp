// Which images show which remote picture, so that only the pictures on show take up memory.

#include "catalogue/remote_textures/remote_textures_manager.h"
#include "catalogue/screen/library_manager.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "storage/file_manager.h"

namespace zumi {
namespace {

bool IsName(const std::string& textureName) {
  if (textureName.empty()) Log::Error("textureName is null or empty!");
  return !textureName.empty();
}

}  // namespace

std::string LibraryManager::AssignTextureToImage(Ref<Image> image, const std::string& url,
                                                 std::function<void(bool)> onFinish) {
  if (!onFinish) onFinish = [](bool) {};
  // The usage is entered before the request, because each callback first asks whether the image
  // still uses the name and otherwise gives up.
  AddTextureUsageForImage(RemoteTexturesManager::Instance->GetTextureNameForUrl(url), *image);
  return ShowWhenReady(std::move(image), url, std::move(onFinish), true);
}

std::string LibraryManager::ShowWhenReady(Ref<Image> image, const std::string& url, std::function<void(bool)> onFinish,
                                          bool mayFetchAgain) {
  const std::string name = RemoteTexturesManager::Instance->GetTextureNameForUrl(url);
  // The lambdas copy what they need, since they can run after this call has returned. `load` reads
  // the stored picture into memory, `show` puts it on the image, and `fail` reports that there is
  // none.
  const auto show = [=](TexturePtr texture) {
    // By now the picture may be in memory with nobody left to show it, so it is freed here. `load`
    // has nothing to free yet and just stops.
    if (!IsTextureUsedBy(name, image)) return FreeTextureIfUnused(name);
    // A stored picture that does not decode has just been deleted; asked for again, it is fetched anew.
    if (!texture && mayFetchAgain && !FileManager::instance->SharedTextureExists(name)) {
      // Passing false limits this to one further attempt, which then also takes over the call to
      // `onFinish`.
      ShowWhenReady(image, url, onFinish, false);
      return RemoteTexturesManager::Instance->PutOnTopOfTheDownloadRequestsQueueIfInQueue(name);
    }
    if (texture) image->SetSprite(Sprite::FromTexture(texture, name));
    onFinish(texture != nullptr);
  };
  const auto load = [=](const std::string&) {
    if (IsTextureUsedBy(name, image)) FileManager::instance->TryLoadSharedTextureAsync(name, Forever(), show);
  };
  const auto fail = [=] {
    if (!IsTextureUsedBy(name, image)) return;
    // A refused picture is not logged as an error, but the caller still hears that it failed.
    if (!RemoteTexturesManager::Instance->IsRefused(name)) Log::Error("Failed to get texture!");
    onFinish(false);
  };
  return RemoteTexturesManager::Instance->RequestTexture(url, load, fail);
}

void LibraryManager::AddTextureUsageForImage(const std::string& textureName, const Image& image) {
  // Users form a set, so adding the same image twice counts once and one removal is enough.
  _textureNameForImageUsages[textureName].insert(&image);
}

void LibraryManager::RemoveTextureUsageForImage(const std::string& textureName, Image& image) {
  const auto users = _textureNameForImageUsages.find(textureName);
  if (!IsName(textureName) || users == _textureNameForImageUsages.end()) return;
  users->second.erase(&image);
  if (!users->second.empty()) return;
  // The last user lets go of the sprite before its texture leaves memory. While others remain, the
  // return above leaves this image's sprite to the caller.
  image.SetSprite(nullptr);
  // FreeTextureIfUnused looks for the name, not for the number of users, so an empty entry left
  // here would keep the texture in memory.
  _textureNameForImageUsages.erase(users);
  FreeTextureIfUnused(textureName);
}

bool LibraryManager::IsTextureUsedBy(const std::string& textureName, const Ref<Image>& image) {
  if (!Instance) return false;
  const auto users = Instance->_textureNameForImageUsages.find(textureName);
  return users != Instance->_textureNameForImageUsages.end() && users->second.contains(image.Get());
}

void LibraryManager::FreeTextureIfUnused(const std::string& textureName) {
  if (Instance && Instance->_textureNameForImageUsages.contains(textureName)) return;
  if (_texturesRefCountOutsideOfScene.contains(textureName)) return;
  FileManager& files = *FileManager::instance;
  if (files.IsSharedTextureInMemory(textureName)) files.RemoveSharedTextureFromMemory(textureName);
}

void LibraryManager::ClearTexturesUsage() {
  // The member is emptied before the loop starts; otherwise FreeTextureIfUnused would still find
  // each name in use and free nothing.
  for (const auto& [name, users] : std::exchange(_textureNameForImageUsages, {})) FreeTextureIfUnused(name);
}

void LibraryManager::IncrementTextureOutsideOfSceneRefCount(const std::string& textureName) {
  if (IsName(textureName)) ++_texturesRefCountOutsideOfScene[textureName];
}

void LibraryManager::DecrementTextureOutsideOfSceneRefCount(const std::string& textureName) {
  // The entry has to go at zero, since its mere presence protects the texture. After two
  // increments, the first decrement leaves 1 and the second erases the name.
  if (IsName(textureName) && --_texturesRefCountOutsideOfScene[textureName] <= 0) {
    _texturesRefCountOutsideOfScene.erase(textureName);
  }
}

}  // namespace zumi
