/*
 * Supplies the picture, video, sound and countdown parts of a creative. Pictures and sounds arrive
 * some time after they are asked for, so the picture callbacks check that their component still
 * exists and the sound routine polls. The video part borrows its player and hands it back rewound.
 * The countdown ends by destroying the creative's widget and pop-up.
 */
#include "promotions/views/creative_media.h"

#include "platform/core/log.h"
#include "platform/media/audio_source.h"
#include "platform/media/video_player.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "promotions/creatives/creative_manager.h"
#include "promotions/creatives/creative_utils.h"
#include "promotions/views/creative_view.h"
#include "shell/utils/downloads.h"
#include "shell/utils/session.h"
#include "storage/app_lifecycle_listener.h"
#include "storage/file_manager.h"

namespace zumi {
namespace {

/// As "01:05:09", or with whole days "2.01:05:09".
std::string FormatTimeSpan(std::int64_t seconds) {
  // Minutes, hours and days are whole totals, so the clock below takes remainders: 90061 seconds
  // are 1501 minutes, 25 hours and 1 day, shown as "1.01:01:01".
  const std::int64_t minutes = seconds / 60, hours = minutes / 60, days = hours / 24;
  const std::string clock = fmt::format("{:02}:{:02}:{:02}", hours % 24, minutes % 60, seconds % 60);
  return days > 0 ? fmt::format("{}.{}", days, clock) : clock;
}

}  // namespace

REGISTER_COMPONENT(CreativeTextureComponent)
REGISTER_COMPONENT(CreativeVideoComponent)
REGISTER_COMPONENT(CreativeAudioComponent)
REGISTER_COMPONENT(CreativeTimerComponent)

Ref<Image> CreativeTextureComponent::MyImage() const { return GetComponent<Image>(); }

void CreativeTextureComponent::RequestTexture(const std::string& url, std::function<void(bool)> onFinish) {
  if (url.empty() || !MyImage()) {
    url.empty() ? Log::Error("url is null or empty!") : Log::Error("image is null for url[{}]", url);
    // Answers within the call, so a caller has to be ready for onFinish before this returns.
    return onFinish(false);
  }
  RemoteTexturesManager::Instance->RequestTexture(
      url,
      [self = Ref(this), onFinish](const std::string& name) {
        if (!self || !self->MyImage()) return onFinish(false);
        self->Show(name, onFinish);
      },
      [onFinish] { onFinish(false); });
}

void CreativeTextureComponent::Show(const std::string& textureName, std::function<void(bool)> onFinish) {
  // Decoded off the main thread; a view that is gone by then hears false.
  FileManager::instance->TryLoadSharedTextureAsync(
      textureName, Object::Forever(), [self = Ref(this), textureName, onFinish](TexturePtr texture) {
        if (!texture) Log::Error("Can't find shared texture textureName[{}]", textureName);
        if (!texture || !self || !self->MyImage()) return onFinish(false);
        self->MyImage()->SetSprite(Utils::CreateSprite(std::move(texture)));
        onFinish(true);
      });
}

void CreativeVideoComponent::OnCreate() {
  _videoImage = GetComponent<RawImage>();
  if (!_videoImage) return Log::Error("_videoImage is null!");
  _videoImage->SetAlpha(0);
  GetNode().SetActive(false);
}

void CreativeVideoComponent::Init(Ref<VideoPlayer> videoPlayer, bool isManualVideo) {
  _videoPlayer = videoPlayer;
  _isManualVideo = isManualVideo;
  // Without a player the node stays hidden, as OnCreate left it.
  if (!videoPlayer) return;
  _videoImage ? GetNode().SetActive(true) : Log::Error("_videoImage is null!");
  // The player may have become prepared before this view existed. Its event would then not come
  // again for that, so OnPrepared is called directly.
  videoPlayer->IsPrepared() ? OnPrepared()
                            : videoPlayer->OnPrepared.Subscribe(this, &CreativeVideoComponent::OnPrepared);
}

void CreativeVideoComponent::OnPrepared() {
  if (_videoPlayer->Time() != 0) _videoPlayer->SetTime(0);
  if (_videoImage) {
    _videoImage->SetTexture(_videoPlayer->GetTexture());
    _videoImage->SetAlpha(1);
  } else {
    Log::Error("_videoImage is null!");
  }
  if (_isManualVideo && _playVideoButton) {
    // Stepping puts a picture on the texture without starting playback, which is left to
    // OnPlayVideoButtonClick.
    _videoPlayer->StepForward();
    return _playVideoButton->SetActive(true);
  }
  // With no button to tap, a manual video would never start, so it plays at once.
  if (_isManualVideo) Log::Error("_playVideoButton is null!");
  _videoPlayer->Play();
}

void CreativeVideoComponent::OnPlayVideoButtonClick() {
  if (_videoPlayer) _videoPlayer->Play();
  _playVideoButton->SetActive(false);
}

void CreativeVideoComponent::OnDestroy() {
  if (AppLifecycleListener::IsApplicationQuitting() || !_videoPlayer) return;
  // The player outlives this view, so it is stopped and rewound rather than destroyed.
  _videoPlayer->Pause();
  _videoPlayer->SetTime(0);
}

Routine CreativeAudioComponent::Play(std::string audioUrl) {
  // The optional tells two cases apart: empty means that the clip is still on its way, so the loop
  // asks again next frame, while a null clip inside it means that there will be none.
  std::optional<AudioClipPtr> download;
  while (!(download = CreativeManager::Instance->TryGetAudioClipFromUrl(audioUrl))) co_await NextFrame();
  const AudioClipPtr clip = *download;
  if (!clip) co_return Log::Error("audioClip is null!");

  const Ref<AudioSource> source = GetNode().AddComponent<AudioSource>();
  source->SetClip(clip);
  Utils::SetGameSoundMute(true);
  source->Play();
  co_await Seconds(clip->Length());
  CreativeUtils::UnmuteGame();
}

// A node hidden before the clip ends does not reach the unmute at the end of Play, so the mute is
// lifted here.
void CreativeAudioComponent::OnDisable() { CreativeUtils::UnmuteGame(); }

void CreativeTimerComponent::OnCreate() {
  _timer = GetComponent<Label>();
  _timer ? GetNode().SetActive(false) : Log::Error("_timer is null!");
}

void CreativeTimerComponent::Init(CreativeModelPtr model) {
  MyModel = std::move(model);
  // A hidden node runs no routine.
  _timer ? GetNode().SetActive(true) : Log::Error("_timer is null!");
  Start(CountDown());
}

Routine CreativeTimerComponent::CountDown() {
  std::int64_t timeLeft = ShowTimeLeft();
  // The first second is a short one. Waiting it out puts the ticks on the seconds' boundaries.
  while (timeLeft > 0 && MyModel->GetTimeLeft() == timeLeft) co_await NextFrame();
  // Zero is shown for a second as well: an offer with 2 seconds left shows 2, 1 and 0 before it
  // goes. One that starts at 0 skips both loops and is withdrawn at once.
  while (timeLeft > 0) {
    timeLeft = ShowTimeLeft();
    co_await Seconds(1);
  }

  GetNode().Destroy();
  // Cleared before the views go, because CreativeView::OnDestroy reads it and could otherwise put
  // a new widget in place of the expired pop-up.
  MyModel->isRelevant = false;
  for (const Ref<CreativeView>& view : {MyModel->widgetView, MyModel->popupView}) {
    if (view) view->GetNode().Destroy();
  }
}

std::int64_t CreativeTimerComponent::ShowTimeLeft() {
  // An offer past its end counts as 0, so the text never shows a negative time and the loops in
  // CountDown end.
  const std::int64_t timeLeft = std::max<std::int64_t>(MyModel->GetTimeLeft(), 0);
  if (_timer) _timer->SetText(FormatTimeSpan(timeLeft));
  return timeLeft;
}

}  // namespace zumi
