#include "promotions/slots/texture_component.h"

#include "catalogue/remote_textures/remote_textures_manager.h"
#include "catalogue/screen/library_manager.h"
#include "catalogue/slots/texture_loading.h"
#include "platform/core/log.h"
#include "platform/motion/tweens.h"
#include "platform/ui/image.h"
#include "shell/utils/downloads.h"
#include "shell/utils/timers.h"
#include "storage/file_manager.h"

namespace zumi {
namespace {

/// A picture that comes sooner does not flash the placeholder.
constexpr float kPlaceholderDelay = 0.1f;
constexpr TweenOptions kFade{.time = 0.3f, .ease = Ease::Linear};

}  // namespace

REGISTER_COMPONENT(TextureComponent)

void TextureComponent::LoadTexture(const std::string& textureUrl) {
  if (textureUrl.empty()) return Log::Error("textureUrl is null or empty!");
  _isFadedOut = false;
  HideTextureLoading();
  _placeholderDelay = Utils::SetTimer(this, kPlaceholderDelay, [this] { ShowTextureLoading(); });

  const std::string name = AssignTextureToImage(_image, textureUrl, [self = Ref(this), textureUrl](bool isShown) {
    if (self) self->OnLoaded(textureUrl, isShown);
  });
  RemoteTexturesManager::Instance->PutOnTopOfTheDownloadRequestsQueueIfInQueue(name);
}

void TextureComponent::OnLoaded(const std::string& textureUrl, bool isShown) {
  _placeholderDelay.Stop();
  if (!isShown) return Log::Error("TextureComponent AssignTextureToImage Error info: textureUrl[{}]", textureUrl);
  HideTextureLoading();
  if (!_isFadedOut) FadeIn();
}

std::string TextureComponent::AssignTextureToImage(Ref<Image> image, const std::string& url,
                                                   std::function<void(bool)> onFinish) {
  const auto assign = [self = Ref(this), image, onFinish](const std::string& name) {
    if (!self || !image) return onFinish(false);
    FileManager::instance->TryLoadSharedTextureAsync(name, Object::Forever(), [=](TexturePtr texture) {
      if (!self || !image || !texture) return onFinish(false);
      image->SetSprite(Utils::CreateSprite(std::move(texture)));
      self->HoldTexture(name);
      onFinish(true);
    });
  };
  return RemoteTexturesManager::Instance->RequestTexture(url, assign, [onFinish] {
    Log::Error("Failed to get texture!");
    onFinish(false);
  });
}

void TextureComponent::HoldTexture(const std::string& textureName) {
  if (!_textureName.empty()) LibraryManager::DecrementTextureOutsideOfSceneRefCount(_textureName);
  _textureName = textureName;
  if (!_textureName.empty()) LibraryManager::IncrementTextureOutsideOfSceneRefCount(_textureName);
}

void TextureComponent::FadeIn() {
  GetNode().SetActive(true);
  Tweens::Value(
      GetNode(), 0, 1, [this](float alpha) { SetAlpha(alpha); }, kFade);
}

void TextureComponent::FadeOut(std::function<void()> onFinish) {
  _isFadedOut = true;
  HideTextureLoading();
  const auto apply = [this](float alpha) { SetAlpha(alpha); };
  Tweens::Value(GetNode(), GetAlpha(), 0, apply, kFade).Then(this, std::move(onFinish));
}

float TextureComponent::GetAlpha() const { return _image->GetColor().a; }

void TextureComponent::SetAlpha(float alpha) { _image->SetAlpha(alpha); }

void TextureComponent::ShowTextureLoading() {
  if (_textureLoading) _textureLoading->Show();
}

void TextureComponent::HideTextureLoading() {
  _placeholderDelay.Stop();
  if (_textureLoading) _textureLoading->Hide();
}

}  // namespace zumi
