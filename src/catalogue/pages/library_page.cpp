/*
 * Does the work that pages share: showing an entry's cover, video and button, and closing again.
 * The cover hides the video until playback starts, then fades out and is switched off. Because one
 * page serves many entries, both Present and Close have to clear what the previous entry left.
 */
#include "catalogue/pages/library_page.h"

#include "catalogue/pages/page_parts.h"
#include "catalogue/screen/library_manager.h"
#include "catalogue/slots/library_texture_component.h"
#include "catalogue/slots/library_video_component.h"
#include "cloud/analytics/library_events.h"
#include "platform/motion/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace zumi {

REGISTER_COMPONENT(LibraryPage)

void LibraryPage::Present(const LibraryGame& game, const Ref<LibraryTextureComponent>& icon, std::string buttonText) {
  SetCallToAction(*_ctaImage, *_buttonText, std::move(buttonText));
  if (icon) icon->ReplaceTexture(game.iconUrl);
  _textureItem->ReplaceTexture(game.coverPhotoUrl);

  // Must come before the early return, or an entry without a video would keep the previous entry's
  // one.
  _videoItem->ClearVideo();
  if (game.videoUrl.empty()) return;
  _videoItem->SetVideo(game.videoUrl);
  _videoItem->OnVideoStartPlayingAction = [this] { HideCover(); };
}

void LibraryPage::HideCover() {
  _textureItem->FadeOut([this] { _textureItem->GetNode().SetActive(false); });
}

void LibraryPage::RemoveChildren(Node& parent) {
  for (const Ref<Node>& child : parent.Children()) {
    child->SetActive(false);
    // Detaching takes the child out of the parent's count now, whenever its destruction takes
    // effect.
    child->SetParent(nullptr);
    child->Destroy();
  }
}

void LibraryPage::Close() {
  LibraryEventDataFactory::CreateGamePageClose();
  LibraryManager::PlaySound(LibraryManager::kClickSound);
  LibraryManager::Instance->OnGameWindowClose();
  GetNode().SetActive(false);
  // A tween still running on the cover must not carry on into the next entry shown on this page.
  Tweens::Stop(_textureItem->GetNode());
}

}  // namespace zumi
