#include "catalogue/slots/library_texture_component.h"

#include "catalogue/remote_textures/remote_textures_manager.h"
#include "catalogue/screen/library_manager.h"
#include "catalogue/slots/texture_loading.h"
#include "platform/core/log.h"
#include "platform/motion/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "storage/app_lifecycle_listener.h"

namespace zumi {
namespace {

/// A picture that comes sooner does not flash the placeholder.
constexpr double kPlaceholderDelay = 0.1;
constexpr double kSecondsKeptOutOfView = 2;
constexpr TweenOptions kFade{.time = 0.3f, .ease = Ease::Linear};

bool IsScreenInUse() {
  return !AppLifecycleListener::IsApplicationQuitting() && LibraryManager::Instance &&
         !LibraryManager::Instance->IsSceneClosing();
}

}  // namespace

REGISTER_COMPONENT(LibraryTextureComponent)

void LibraryTextureComponent::OnCreate() {
  _canvasGroup = GetComponent<CanvasGroup>();
  SetAlpha(0);
  _image->OnCullStateChanged.Subscribe(this, &LibraryTextureComponent::OnCullStateChanged);
}

void LibraryTextureComponent::OnDestroy() { ReleaseTextureIfNeeded(); }

void LibraryTextureComponent::SetTexture(const std::string& textureUrl) {
  if (textureUrl.empty()) return Log::Error("textureUrl is null or empty!");
  if (std::exchange(_textureUrl, textureUrl).empty()) return;
  ReleaseTextureIfNeeded();
  LoadTextureIfNeeded();
}

void LibraryTextureComponent::ReplaceTexture(const std::string& textureUrl) {
  GetNode().SetActive(true);
  ReleaseTextureIfNeeded();
  _isFadedOut = false;
  _textureUrl = textureUrl;
  LoadTextureIfNeeded();
}

void LibraryTextureComponent::OnItemReady() {
  _isItemReady = true;
  if (_textureUrl.empty() || !IsScreenInUse()) return;
  const Rect bounds = _image->GetNode().WorldBounds();
  for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
    if (LibraryManager::Instance->IsPointInsideLoadingTextureAreaBounds(bounds.At(corner)))
      return LoadTextureIfNeeded();
  }
}

void LibraryTextureComponent::OnCullStateChanged(bool isCulled) {
  if (!_isItemReady || _textureUrl.empty() || !IsScreenInUse()) return;
  _invisibleCheck.Stop();
  if (isCulled) {
    _invisibleCheck = Start(ReleaseUnlessSeenAgain());
  } else {
    LoadTextureIfNeeded();
  }
}

Routine LibraryTextureComponent::ReleaseUnlessSeenAgain() {
  co_await Seconds(kSecondsKeptOutOfView);
  ReleaseTextureIfNeeded();
}

void LibraryTextureComponent::LoadTextureIfNeeded() {
  if (_didLoadTexture) return;
  if (_textureUrl.empty()) return Log::Error("textureUrl is null or empty!");
  _didLoadTexture = true;
  HideTextureLoading();
  _placeholderDelay = Start(ShowTextureLoadingSoon());
  _textureName = LibraryManager::Instance->AssignTextureToImage(_image, _textureUrl, [self = Ref(this)](bool isShown) {
    if (self) self->OnLoaded(isShown);
  });
  RemoteTexturesManager::Instance->PutOnTopOfTheDownloadRequestsQueueIfInQueue(_textureName);
}

void LibraryTextureComponent::OnLoaded(bool isShown) {
  _placeholderDelay.Stop();
  if (!isShown)
    return Log::Error("LibraryTextureComponent AssignTextureToImage Error info: textureUrl[{}]", _textureUrl);
  HideTextureLoading();
  if (!_isFadedOut) FadeIn();
}

void LibraryTextureComponent::ReleaseTextureIfNeeded() {
  if (_didLoadTexture) ReleaseTexture();
}

void LibraryTextureComponent::ReleaseTexture() {
  _didLoadTexture = false;
  if (IsScreenInUse()) LibraryManager::Instance->RemoveTextureUsageForImage(_textureName, *_image);
  if (!_isFadedOut) Tweens::Stop(GetNode());
  HideTextureLoading();
  SetAlpha(0);
  _image->SetSprite(nullptr);
}

Routine LibraryTextureComponent::ShowTextureLoadingSoon() {
  co_await Seconds(kPlaceholderDelay);
  if (_textureLoading) _textureLoading->Show();
}

void LibraryTextureComponent::HideTextureLoading() {
  _placeholderDelay.Stop();
  if (_textureLoading) _textureLoading->Hide();
}

void LibraryTextureComponent::FadeIn() {
  GetNode().SetActive(true);
  Tweens::Value(
      GetNode(), 0, 1, [this](float alpha) { SetAlpha(alpha); }, kFade);
}

void LibraryTextureComponent::FadeOut(std::function<void()> onFinish) {
  _isFadedOut = true;
  HideTextureLoading();
  Tweens::Value(
      GetNode(), GetAlpha(), 0, [this](float alpha) { SetAlpha(alpha); }, kFade)
      .Then(this, std::move(onFinish));
}

float LibraryTextureComponent::GetAlpha() const { return _canvasGroup ? _canvasGroup->Alpha() : _image->GetColor().a; }

void LibraryTextureComponent::SetAlpha(float alpha) {
  _canvasGroup ? _canvasGroup->SetAlpha(alpha) : _image->SetAlpha(alpha);
}

}  // namespace zumi
