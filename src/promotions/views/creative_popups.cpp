/*
 * Sets up a creative's pop-up, reveals it when its pictures are there and handles its buttons.
 * Init gives the model to the CreativeView on the same node, then lets the subclass's OnInit check
 * the data and request pictures through Fill. When the view reports that it is complete, the frame
 * is fitted to the screen, the impression is sent and the pop-up tweens in. One that takes longer
 * than about three seconds destroys itself.
 */
#include "promotions/views/creative_popups.h"

#include "catalogue/screen/library_manager.h"
#include "localisation/localized_text.h"
#include "platform/ui/canvas.h"
#include "promotions/views/creative_media.h"
#include "promotions/views/creative_view.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/text.h"
#include "shell/utils/timers.h"

namespace zumi {
namespace {

using CreativeChecks::Picture;

constexpr double kSecondsToBecomeVisible = 3;
constexpr float kFrameMargin = 50;

void Shift(Node& node, Creative::CreativeDataSimpleBase::Offset offset) {
  node.SetLocalPosition(node.LocalPosition() + Vec2(offset.x, offset.y));
}

}  // namespace

REGISTER_COMPONENT(CreativePopupBase)
REGISTER_COMPONENT(CreativePopupCrossPromotion)
REGISTER_COMPONENT(CreativePopupBundleCrossPromotion)
REGISTER_COMPONENT(CreativePopupGeneric)
REGISTER_COMPONENT(CreativePopupRateUs)

void CreativePopupBase::Init(const CreativeModelPtr& creativeModel) {
  _creativeView = GetComponent<CreativeView>();
  // Has to come before OnInit, since Fill reads the data through the view's model.
  _creativeView->SetModel(creativeModel);
  _creativeView->OnCreativeVisibleAction.Subscribe(this, &CreativePopupBase::OnCreativeVisible);
  // A pop-up refused here is not yet the model's popupView, so CreativeView::OnDestroy creates no
  // widget in its place.
  if (!OnInit(*creativeModel)) return GetNode().Destroy();

  // Sound is optional: an address that fails the check leaves the pop-up silent but does not stop
  // it.
  if (const std::string& audioUrl = creativeModel->data->audioUrl; Utils::AssertIsValidUrl(audioUrl, false)) {
    GetNode().AddComponent<CreativeAudioComponent>()->Init(audioUrl);
  }
  creativeModel->popupView = _creativeView;
  _creativeView->ShowLoadingCircleIfNeeded();
}

CreativeModelPtr CreativePopupBase::MyCreativeModel() const { return _creativeView ? _creativeView->MyModel : nullptr; }

void CreativePopupBase::Fill(const std::string& frameUrl) {
  const Creative::CreativeDataSimpleBase& data = *MyCreativeModel()->data;
  _creativeView->RequestTexture(_frame, frameUrl);
  _creativeView->RequestTexture(_ctaButton, data.ctaButtonImageUrl);
  _creativeView->RequestTexture(_closeButton, data.closeButtonImageUrl);
  CreativeView::SetText(*_ctaText, data.popupCTATextKey, data.popupCTATextFallback);
}

Routine CreativePopupBase::GiveUpUnlessVisibleSoon() {
  co_await NextFrame();
  co_await Seconds(kSecondsToBecomeVisible);
  if (!_didBecomeVisible) GetNode().Destroy();
}

void CreativePopupBase::OnCreativeVisible() {
  _didBecomeVisible = true;
  // The sizes are final only now, because each picture sets its node to native size as it loads.
  FitPopupFrameToSreen();
  MyCreativeModel()->SendAnalyticsEventIfNeeded(CreativeEventType::PopupImpression);
  TweenIn();
}

void CreativePopupBase::FitPopupFrameToSreen() {
  Node& frame = _frame->GetNode();
  Node& cta = _ctaButton->GetNode();
  Node& close = _closeButton->GetNode();
  Shift(cta, MyCreativeModel()->data->ctaButtonOffset);
  Shift(close, MyCreativeModel()->data->closeButtonOffset);

  // Half of each button stands out from the frame.
  const Vec2 needed = frame.Size() + kFrameMargin + Vec2(close.Size().x, (cta.Size().y + close.Size().y) / 2);
  // The share of the canvas needed on each axis; the larger one decides. With a canvas of
  // 1000x800, a frame of 900x900, a close button of 100x100 and a call to action of 300x100,
  // needed is 1050x1050. The shares are 1.05 and 1.3125, so the frame is scaled to about 0.76.
  // Below 1 it keeps its scale.
  const Vec2 excess = needed / frame.GetComponentInParent<Canvas>()->GetNode().Size();
  if (const float worst = std::max(excess.x, excess.y); worst >= 1) frame.SetLocalScale(Vec2(1 / worst));
}

void CreativePopupBase::OnCTAButtonClick() {
  if (_creativeView->IsLoadingInProgress() || IsClosing()) return;
  SoundManager::instance->Play(LibraryManager::kClickSound);
  MyCreativeModel()->SendAnalyticsEventIfNeeded(CreativeEventType::PopupCTAClick);
  // The answer may come after the pop-up is gone, hence the check of self. When nothing opened,
  // the pop-up stays for another try.
  _creativeView->ExecuteCTA([self = Ref(this)](bool didOpen) {
    if (self && didOpen) self->OnCTAExecuted();
  });
}

void CreativePopupBase::OnCTAExecuted() {
  Utils::ExecuteAfterEndOfFrame(this, [this] { CloseWindow(); });
}

void CreativePopupBase::OnCloseButtonClick() {
  MyCreativeModel()->SendAnalyticsEventIfNeeded(CreativeEventType::PopupCloseClick);
  CloseWindow();
}

bool CreativePopupCrossPromotion::OnInit(const CreativeModel& model) {
  const std::optional<std::string> frameUrl = CreativeChecks::GamePicture(model, Picture::Popup);
  if (!frameUrl) return false;
  Fill(*frameUrl);

  // GamePicture gives an address only for CrossPromotionData, so the cast cannot be null here.
  const std::string& badgeUrl = model.DataAs<Creative::CrossPromotionData>()->badgeUrl;
  // An empty address must not reach RequestTexture, which would destroy the whole pop-up over a
  // missing badge.
  badgeUrl.empty() ? _badge->GetNode().SetActive(false) : _creativeView->RequestTexture(_badge, badgeUrl);
  return true;
}

bool CreativePopupBundleCrossPromotion::OnInit(const CreativeModel& model) {
  const std::optional<std::string> frameUrl = CreativeChecks::BundlePicture(model, Picture::Popup);
  if (frameUrl) Fill(*frameUrl);
  return frameUrl.has_value();
}

bool CreativePopupGeneric::OnInit(const CreativeModel& model) {
  // An empty frame address is handled in CreativeView::RequestTexture, which logs it and destroys
  // the pop-up.
  Fill(model.data->popupFrameUrl);
  return true;
}

bool CreativePopupRateUs::OnInit(const CreativeModel& model) {
  // Checked before Fill, so that data of another kind starts no requests.
  if (!CreativeChecks::IsRateUs(model)) return false;
  Fill(model.data->popupFrameUrl);
  CreativeView::SetText(*_popupText, model.data->popupTextKey, model.data->popupTextFallback);
  return true;
}

}  // namespace zumi
