/*
 * Opens a page window by template name, fills it from a catalogue entry and reports what the
 * player does on it. Present requests the cover and, if the entry has a video, fades the cover out
 * when that video is ready; the game is muted only after the fade. The close click and the
 * destruction of the page both lift the mute. Analytics go through _creativeModel, which has to be
 * set before OnStart runs.
 */
#include "promotions/pages/creative_library_page.h"

#include "catalogue/pages/page_parts.h"
#include "catalogue/screen/library_manager.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "promotions/creatives/creative_utils.h"
#include "promotions/slots/texture_component.h"
#include "promotions/slots/video_component.h"
#include "shell/constants.h"
#include "shell/utils/screen.h"
#include "shell/utils/session.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

constexpr float kPortraitPhoneScale = 1.1f;

}  // namespace

REGISTER_COMPONENT(CreativeLibraryPage)

const int CreativeLibraryPage::SOUND_CHANNEL = SoundManager::kCatalogueChannel;

Ref<Window> CreativeLibraryPage::OpenWindow(std::string_view name) {
  const Ref<Window> window = WindowManager::instance->OpenWindowFromPath(
      fmt::format("{}/{}{}", Constants::Resources::CREATIVE, name, Utils::IsLandscape() ? "_Landscape" : ""));
  if (!window) Log::Error("window is null!");
  return window;
}

void CreativeLibraryPage::OnCreate() {
  if (Utils::IsTallScreen()) _window->SetLocalScale(Vec2(kPortraitPhoneScale));
  TweenIn();
}

void CreativeLibraryPage::OnStart() { _creativeModel->SendAnalyticsEventIfNeeded(CreativeEventType::PopupImpression); }

void CreativeLibraryPage::OnDestroy() {
  // Also reached when the page goes without its close button, which would otherwise leave the game
  // muted.
  CreativeUtils::UnmuteGame();
  CreativeWindow::OnDestroy();
}

void CreativeLibraryPage::Present(const LibraryGame& entry, const Ref<TextureComponent>& icon, std::string buttonText) {
  SetCallToAction(*_ctaImage, *_buttonText, std::move(buttonText));
  if (icon) icon->LoadTexture(entry.iconUrl);
  _textureItem->LoadTexture(entry.coverPhotoUrl);

  // Without a video the cover stays up and the game keeps its sound.
  if (entry.videoUrl.empty()) return;
  // Set before SetVideo, because VideoComponent calls it once, on becoming prepared, and skips it
  // when it is empty.
  _videoItem->OnVideoStartPlayingAction = [this] { _textureItem->FadeOut([this] { OnCoverFaded(); }); };
  _videoItem->SetVideo(entry.videoUrl);
}

void CreativeLibraryPage::OnCoverFaded() {
  Utils::SetGameSoundMute(true, {SOUND_CHANNEL});
  _textureItem->GetNode().SetActive(false);
}

void CreativeLibraryPage::NoteCTAClick() {
  _creativeModel->SendAnalyticsEventIfNeeded(CreativeEventType::PopupCTAClick);
  SoundManager::instance->Play(LibraryManager::kClickSound, 1, 1, SOUND_CHANNEL);
}

void CreativeLibraryPage::OnCloseButtonClick() {
  CreativeUtils::UnmuteGame();
  _creativeModel->SendAnalyticsEventIfNeeded(CreativeEventType::PopupCloseClick);
  CloseWindow();
}

}  // namespace zumi
