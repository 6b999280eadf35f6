/*
 * Keeps a creative transparent while it counts the picture requests still open, and reveals it
 * when the count is back at zero; a single failure destroys the node. RequestTexture counts up,
 * OnTextureAnswered counts down and leaves the final check to the next frame. The view also turns
 * the loading circle, routes the call to action and can put a widget back when a pop-up goes. The
 * checks at the end pick a picture's address from the model's data, or log why there is none.
 */
#include "promotions/views/creative_view.h"

#include <algorithm>

#include "localisation/localized_text.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "promotions/creatives/creative_manager.h"
#include "promotions/creatives/creative_utils.h"
#include "promotions/views/creative_media.h"
#include "shell/utils/timers.h"
#include "storage/app_lifecycle_listener.h"

namespace zumi {
namespace {

constexpr float kLoadingDegreesPerSecond = -100;

}  // namespace

REGISTER_COMPONENT(CreativeView)

void CreativeView::OnCreate() {
  CreativeManager::Instance->OnCreativeViewCreated(this);
  _loadingCircle->SetActive(false);
  _canvsGroup->SetAlpha(0);
}

void CreativeView::OnDestroy() {
  if (AppLifecycleListener::IsApplicationQuitting()) return;
  CreativeManager::Instance->OnCreativeViewDestroy(this);

  // A pop-up that was only closed leaves its widget behind.
  if (!MyModel || MyModel->popupView != this || !MyModel->isRelevant || MyModel->creativeCTA.DidActionExecuted())
    return;
  const Ref<CreativeWidgetArea> area = MyModel->FindWidgetArea();
  // An area that still has its widget gets no second one.
  if (area && !area->HasWidget()) area->CreateWidget(MyModel);
}

void CreativeView::RequestTexture(Ref<CreativeTextureComponent> creativeTexture, const std::string& url,
                                  bool shouldSetNativeSizeOnSuccess) {
  if (url.empty() || !creativeTexture) {
    url.empty() ? Log::Error("url is null or empty!") : Log::Error("creativeTexture is null for url[{}]", url);
    return GetNode().Destroy();
  }
  // Counted before the request goes out, because an answer within the call would otherwise take
  // the count below zero.
  ++_textureRequestsInProgress;
  creativeTexture->RequestTexture(url,
                                  [self = Ref(this), creativeTexture, shouldSetNativeSizeOnSuccess](bool isLoaded) {
                                    if (!self) return;
                                    // Sized before the answer is counted, so that listeners of
                                    // OnCreativeVisibleAction, such as the pop-up's fitting,
                                    // measure the final sizes.
                                    if (isLoaded && shouldSetNativeSizeOnSuccess)
                                      creativeTexture->MyImage()->SetNativeSize();
                                    self->OnTextureAnswered(isLoaded);
                                  });
}

void CreativeView::OnTextureAnswered(bool isLoaded) {
  --_textureRequestsInProgress;
  if (!isLoaded) return GetNode().Destroy();
  if (_textureRequestsInProgress > 0) return;

  // A picture may answer within its request, before the next has been asked for.
  _pendingCheck.Stop();
  // Replaces the check that was just stopped, so one at most is pending. If three pictures each
  // answer within their own request, the count reaches zero three times, yet ShowIfComplete runs
  // once.
  _pendingCheck = Utils::ExecuteNextFrame(this, [this] { ShowIfComplete(); });
}

void CreativeView::ShowIfComplete() {
  // More pictures may have been requested since the check was set; the last of their answers then
  // sets a new one. A view that lost a picture meanwhile stays unseen.
  if (_textureRequestsInProgress > 0 || GetNode().IsBeingDestroyed()) return;
  _canvsGroup->SetAlpha(1);
  OnCreativeVisibleAction.Raise();
}

void CreativeView::SetText(LocalizedText& textComponent, const std::string& textKey,
                           const std::optional<std::string>& textFallback) {
  if (textKey.empty()) return textComponent.GetNode().SetActive(false);
  textComponent.ChangeText(CreativeManager::Instance->CurrentBaseData.GetLocalizationText(textKey, textFallback));
}

bool CreativeView::IsLoadingInProgress() const {
  if (_textureRequestsInProgress > 0) return true;
  // Only the model's widgetView looks at textureRequests; a pop-up's view waits for nothing but
  // its own count.
  return MyModel->hasPopup && MyModel->widgetView == this &&
         std::ranges::any_of(MyModel->textureRequests, [](const auto& request) { return !request->isDone; });
}

Routine CreativeView::TurnLoadingCircle() {
  while (IsLoadingInProgress()) {
    _loadingCircle->SetActive(true);
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02
    // seconds turns the circle by -2 degrees.
    _loadingCircle->SetLocalRotation(_loadingCircle->LocalRotation() + kLoadingDegreesPerSecond * Time::Delta());
    co_await NextFrame();
  }
  _loadingCircle->SetActive(false);
}

void CreativeView::ExecuteCTA(const CreativeCTA::OnFinish& onFinish) {
  if (!MyModel->hasPopup || MyModel->popupView == this) return MyModel->creativeCTA.Execute(onFinish);
  CreativeUtils::OpenPopup(MyModel);
  // Reported as soon as the pop-up has been asked for, whereupon the widget removes itself.
  // OnDestroy of the pop-up's view can bring it back.
  if (onFinish) onFinish(true);
}

namespace CreativeChecks {
namespace {

/// `noun` is what the log calls the kind of entry.
std::optional<std::string> PictureOf(Creative::RotatingPromotionData& promotion, Picture picture,
                                     std::string_view noun) {
  // With no entry, or an entry without the wanted address, the result is empty, and the Init of
  // the widget or pop-up then destroys its node.
  const auto* entry = promotion.GetEntryToShow();
  if (!entry) {
    Log::Error("{} is null!", noun);
    return std::nullopt;
  }
  const std::string& url = picture == Picture::Widget ? entry->assets.widget : entry->assets.popup;
  if (!url.empty()) return url;
  Log::Error("{} is null or empty! {}Id[{}]", picture == Picture::Widget ? "widgetUrl" : "popupUrl", noun, entry->id);
  return std::nullopt;
}

}  // namespace

bool IsRateUs(const CreativeModel& model) {
  if (model.DataAs<Creative::RateUsData>()) return true;
  Log::Error("data is not RateUsData!");
  return false;
}

std::optional<std::string> GamePicture(const CreativeModel& model, Picture picture) {
  // Data of another kind makes the cast null and ends in the log below.
  if (auto* data = model.DataAs<Creative::CrossPromotionData>()) return PictureOf(*data, picture, "game");
  Log::Error("data is not CrossPromotionData!");
  return std::nullopt;
}

std::optional<std::string> BundlePicture(const CreativeModel& model, Picture picture) {
  if (auto* data = model.DataAs<Creative::BundleCrossPromotionData>()) return PictureOf(*data, picture, "gameBundle");
  Log::Error("data is not BundleCrossPromotionData!");
  return std::nullopt;
}

}  // namespace CreativeChecks
}  // namespace zumi
