/*
 * Sets up a creative's widget, reports its impression and its clicks, and removes it once the call
 * to action has succeeded. Init passes the model to the CreativeView on the same node, has the
 * subclass's OnInit check the data and request the frame, and then registers the view with the
 * model. The area around the widget is told when the widget is destroyed.
 */
#include "promotions/views/creative_widgets.h"

#include "catalogue/screen/library_manager.h"
#include "localisation/localized_text.h"
#include "promotions/views/creative_media.h"
#include "promotions/views/creative_view.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/timers.h"
#include "storage/app_lifecycle_listener.h"

namespace zumi {

REGISTER_COMPONENT(CreativeWidgetBase)
REGISTER_COMPONENT(CreativeWidgetCrossPromotion)
REGISTER_COMPONENT(CreativeWidgetBundleCrossPromotion)
REGISTER_COMPONENT(CreativeWidgetGeneric)
REGISTER_COMPONENT(CreativeWidgetRateUs)

void CreativeWidgetBase::Init(const CreativeModelPtr& creativeModel) {
  _creativeView = GetComponent<CreativeView>();
  _creativeView->SetModel(creativeModel);
  _creativeView->OnCreativeVisibleAction.Subscribe(this, &CreativeWidgetBase::OnCreativeVisible);
  if (!OnInit(*creativeModel)) return GetNode().Destroy();

  // Set before the circle starts, because IsLoadingInProgress counts the pop-up's pictures only
  // for the view registered here.
  creativeModel->widgetView = _creativeView;
  _creativeView->ShowLoadingCircleIfNeeded();
}

void CreativeWidgetBase::SetArea(CreativeWidgetArea::Type type, int order) {
  // Needs Init to have run, which is where _creativeView is found and given its model.
  _creativeView->MyModel->WidgetAreaKey = {type, order};
}

void CreativeWidgetBase::ShowFrame(const std::string& url) { _creativeView->RequestTexture(_frame, url); }

void CreativeWidgetBase::OnCreativeVisible() {
  _creativeView->MyModel->SendAnalyticsEventIfNeeded(CreativeEventType::WidgetImpression);
}

void CreativeWidgetBase::OnClick() {
  // A tap during loading is dropped whole, with no sound, event or action.
  if (_creativeView->IsLoadingInProgress()) return;
  SoundManager::instance->Play(LibraryManager::kClickSound);
  _creativeView->MyModel->SendAnalyticsEventIfNeeded(CreativeEventType::WidgetClick);
  _creativeView->ExecuteCTA([self = Ref(this)](bool didOpen) {
    if (self && didOpen) self->OnCTAExecuted();
  });
}

void CreativeWidgetBase::OnCTAExecuted() {
  // When a pop-up is opened, ExecuteCTA answers within the click itself, so the node is kept until
  // the frame has ended.
  Utils::ExecuteAfterEndOfFrame(this, [this] { GetNode().Destroy(); });
}

void CreativeWidgetBase::OnDestroy() {
  if (AppLifecycleListener::IsApplicationQuitting()) return;
  // A widget placed outside an area has none to tell.
  if (const auto area = GetNode().GetComponentInParent<CreativeWidgetArea>()) area->OnWidgetDestroy(*this);
}

bool CreativeWidgetCrossPromotion::OnInit(const CreativeModel& model) {
  const std::optional<std::string> url = FrameUrl(model);
  if (!url) return false;
  ShowFrame(*url);
  RemoteTexturesManager& downloads = *RemoteTexturesManager::Instance;
  // Moves the frame ahead of other waiting downloads; a picture that is not in the queue is left
  // as it is.
  downloads.PutOnTopOfTheDownloadRequestsQueueIfInQueue(downloads.GetTextureNameForUrl(*url));
  // Game and bundle data share this base, and the address found above shows that the data is one
  // of them, so the cast is not null.
  _logo->SetActive(model.DataAs<Creative::RotatingPromotionData>()->showLogo);
  return true;
}

std::optional<std::string> CreativeWidgetCrossPromotion::FrameUrl(const CreativeModel& model) const {
  return CreativeChecks::GamePicture(model, CreativeChecks::Picture::Widget);
}

std::optional<std::string> CreativeWidgetBundleCrossPromotion::FrameUrl(const CreativeModel& model) const {
  return CreativeChecks::BundlePicture(model, CreativeChecks::Picture::Widget);
}

bool CreativeWidgetGeneric::OnInit(const CreativeModel& model) {
  // An empty address destroys the widget inside RequestTexture, even though this returns true.
  ShowFrame(model.data->widgetFrameUrl);
  return true;
}

bool CreativeWidgetRateUs::OnInit(const CreativeModel& model) {
  if (!CreativeChecks::IsRateUs(model)) return false;
  ShowFrame(model.data->widgetFrameUrl);
  CreativeView::SetText(*_text, model.data->widgetTextKey, model.data->widgetTextFallback);
  return true;
}

}  // namespace zumi
