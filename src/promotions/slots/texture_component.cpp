/*
 * Fetches a remote picture by address, loads it asynchronously and puts it into an image as a
 * sprite. LoadTexture fills the component's own image and moves the download up the queue, while
 * AssignTextureToImage can fill another one. Either way the component holds one texture name at a
 * time, counted with LibraryManager until the next picture arrives or the component is destroyed.
 */
#include "promotions/slots/texture_component.h"

#include "catalogue/remote_textures/remote_textures_manager.h"
#include "catalogue/screen/library_manager.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "shell/utils/downloads.h"
#include "storage/file_manager.h"

namespace zumi {

REGISTER_COMPONENT(TextureComponent)

void TextureComponent::LoadTexture(const std::string& textureUrl) {
  if (textureUrl.empty()) return Log::Error("textureUrl is null or empty!");
  _isFadedOut = false;
  const std::string name = AssignTextureToImage(_image, textureUrl, Expect("TextureComponent", textureUrl));
  RemoteTexturesManager::Instance->PutOnTopOfTheDownloadRequestsQueueIfInQueue(name);
}

std::string TextureComponent::AssignTextureToImage(Ref<Image> image, const std::string& url,
                                                   std::function<void(bool)> onFinish) {
  const auto assign = [self = Ref(this), image, onFinish](const std::string& name) {
    // The component or the image may go during the download, and again during the load, so both
    // are checked twice.
    if (!self || !image) return onFinish(false);
    FileManager::instance->TryLoadSharedTextureAsync(name, Object::Forever(), [=](TexturePtr texture) {
      if (!self || !image || !texture) return onFinish(false);
      image->SetSprite(Utils::CreateSprite(std::move(texture)));
      self->HoldTexture(name);
      onFinish(true);
    });
  };
  return RemoteTexturesManager::Instance->RequestTexture(url, assign, [url, onFinish] {
    const Ref<RemoteTexturesManager>& pictures = RemoteTexturesManager::Instance;
    // A refused picture fails without a log entry; onFinish hears false either way.
    if (!pictures->IsRefused(pictures->GetTextureNameForUrl(url))) Log::Error("Failed to get texture!");
    onFinish(false);
  });
}

void TextureComponent::HoldTexture(const std::string& textureName) {
  if (!_textureName.empty()) LibraryManager::DecrementTextureOutsideOfSceneRefCount(_textureName);
  _textureName = textureName;
  if (!_textureName.empty()) LibraryManager::IncrementTextureOutsideOfSceneRefCount(_textureName);
}

}  // namespace zumi
