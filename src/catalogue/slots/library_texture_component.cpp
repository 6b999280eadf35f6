/*
 * Loads a slot's picture when it comes into view and releases it some time after it has left.
 * OnItemReady makes the first check once the list is laid out; from then on changes of the cull
 * state drive loading and release. _didLoadTexture pairs each request with one release, and
 * LibraryManager counts the image as a user of the texture in between.
 */
#include "catalogue/slots/library_texture_component.h"

#include "catalogue/remote_textures/remote_textures_manager.h"
#include "catalogue/screen/library_manager.h"
#include "platform/core/log.h"
#include "platform/motion/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "storage/app_lifecycle_listener.h"

namespace zumi {
namespace {

constexpr double INVISIBLE_CHECK_INTERVAL = 1;
constexpr int kChecksOutOfView = 2;

bool IsScreenInUse() {
  return !AppLifecycleListener::IsApplicationQuitting() && LibraryManager::Instance &&
         !LibraryManager::Instance->IsSceneClosing();
}

}  // namespace

REGISTER_COMPONENT(LibraryTextureComponent)

void LibraryTextureComponent::OnCreate() {
  _canvasGroup = GetComponent<CanvasGroup>();
  PictureSlot::OnCreate();
  _image->OnCullStateChanged.Subscribe(this, &LibraryTextureComponent::OnCullStateChanged);
}

void LibraryTextureComponent::SetTexture(const std::string& textureUrl) {
  if (textureUrl.empty()) return Log::Error("textureUrl is null or empty!");
  // The exchange returns the former address. If that was empty, this is the first picture, which
  // is left to OnItemReady or to the next time the slot comes into view.
  if (std::exchange(_textureUrl, textureUrl).empty()) return;
  ReleaseTextureIfNeeded();
  LoadTextureIfNeeded();
}

void LibraryTextureComponent::ReplaceTexture(const std::string& textureUrl) {
  ResetAppearanceIfNeeded();
  ReleaseTextureIfNeeded();
  _textureUrl = textureUrl;
  LoadTextureIfNeeded();
}

void LibraryTextureComponent::ResetAppearanceIfNeeded() {
  if (std::exchange(_isFadedOut, false)) Tweens::Stop(GetNode());
  GetNode().SetActive(true);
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
  // Coming back into view within the two seconds (2 checks of 1 second) cancels the pending
  // release, so brief scrolling does not reload the picture.
  _invisibleCheckHandle.Stop();
  if (isCulled) {
    _invisibleCheckHandle = Start(ReleaseUnlessSeenAgain());
  } else {
    LoadTextureIfNeeded();
  }
}

Routine LibraryTextureComponent::ReleaseUnlessSeenAgain() {
  co_await Seconds(kChecksOutOfView * INVISIBLE_CHECK_INTERVAL);
  ReleaseTextureIfNeeded();
}

void LibraryTextureComponent::LoadTextureIfNeeded() {
  if (_didLoadTexture) return;
  if (_textureUrl.empty()) return Log::Error("textureUrl is null or empty!");
  _didLoadTexture = true;
  _textureName = LibraryManager::Instance->AssignTextureToImage(_image, _textureUrl,
                                                                Expect("LibraryTextureComponent", _textureUrl));
  // A picture wanted now overtakes those that were queued earlier.
  RemoteTexturesManager::Instance->PutOnTopOfTheDownloadRequestsQueueIfInQueue(_textureName);
}

void LibraryTextureComponent::ReleaseTextureIfNeeded() {
  if (_didLoadTexture) ReleaseTexture();
}

void LibraryTextureComponent::ReleaseTexture() {
  _didLoadTexture = false;
  // Once the screen is closing, the manager drops all usages itself in ClearTexturesUsage.
  if (IsScreenInUse()) LibraryManager::Instance->RemoveTextureUsageForImage(_textureName, *_image);
  if (!_isFadedOut) Tweens::Stop(GetNode());
  HideTextureLoading();
  SetAlpha(0);
  // Needed although the manager clears sprites too: it does so for a texture's last user only.
  _image->SetSprite(nullptr);
}

}  // namespace zumi
