/*
 * Leads from a wish to rate the app to the rating window or the store, with a parental gate in
 * front if asked for. RateApp chooses between the two by whether the game is in store review.
 * RateAppDirect does the store part: a link on iOS, and elsewhere the in-app review with the store
 * page as fallback. The review answers through callbacks, which fill a ReviewFlow that the routine
 * polls each frame.
 */
#include "shell/rate_us/rate_app.h"

#include "catalogue/data/library_data_manager.h"
#include "platform/device/store_review.h"
#include "shell/rate_us/rate_us.h"
#include "shell/settings/settings_manager.h"
#include "shell/utils/platform.h"
#include "shell/utils/store_links.h"
#include "shell/windows/window_manager.h"
#include "storage/ios/ios_zumi_api.h"

namespace zumi::Utils {
namespace {

using ErrorCode = StoreReview::ErrorCode;
using OnFinish = std::function<void(bool)>;

/// Where the store's answers land. They are dropped with it.
struct ReviewFlow : Object {
  // Empty while the store has not answered; success is stored too, since the wait ends on any
  // value.
  std::optional<ErrorCode> outcome;
};

// Two steps: the request yields the info that the launch needs. A failed request sets the outcome
// itself, because no launch follows it.
void StartReview(ReviewFlow& flow) {
  StoreReview::Current().RequestReviewFlow(flow, [&flow](ErrorCode error, const StoreReview::ReviewInfo& info) {
    if (error != ErrorCode::NoError) {
      flow.outcome = error;
      return;
    }
    StoreReview::Current().LaunchReviewFlow(info, flow, [&flow](ErrorCode launchError) { flow.outcome = launchError; });
  });
}

void ShowRateUsWindow(const OnFinish& onFinish) {
  const Ref<Window> window = RateUs::OpenWindow();
  if (const Ref<RateUs> rateUs = window.As<RateUs>()) {
    if (onFinish) rateUs->OnButtonClick.Subscribe(rateUs, onFinish);
    return;
  }
  Log::Error("window is not of type RateUs!");
  if (window) window->CloseWindow();
}

}  // namespace

void RateApp(bool withParentalGate, OnFinish onFinish) {
  // The review state is read when RateApp is called, not when the gate is passed.
  const auto proceed = [onFinish, isInReview = LibraryDataManager::Instance->IsGameInReview()] {
    if (!isInReview) return ShowRateUsWindow(onFinish);
    LibraryDataManager::Instance->Start(RateAppDirect());
    // Reported as soon as the routine is started, without waiting for the store's outcome.
    if (onFinish) onFinish(true);
  };
  if (!withParentalGate) return proceed();

  const auto giveUp = [onFinish] {
    if (onFinish) onFinish(false);
  };
  WindowManager::instance->OpenPerentalControlWithAction(Object::Forever(), proceed, giveUp, false);
}

Routine RateAppDirect() {
  const LibraryGamePtr game = LibraryDataManager::Instance->GetCurrentGame();
  if (!game) co_return Log::Error("game is null!");
  if (IsIOS()) co_return IOSZumiAPI::RateApp(game->platforms.ios.itunesLink + "?action=write-review");

  const AndroidStoreUrl link = GetAndroidStoreUrl(game->id, game->GetBundleId(), game->GetStoreInfo().storeId);
  if (IsEditor())
    co_return Log::Info("Called RateApp in the Editor. url[{}] urlfallback[{}]", link.url, link.urlFallback);

  if (SettingsManager::instance->MainSettings().androidStore == GameSettings::AndroidStoreType::GooglePlay) {
    // Lives in the routine's frame, so the reference held by the callbacks stays valid across the
    // waits.
    ReviewFlow flow;
    StartReview(flow);
    while (!flow.outcome) co_await NextFrame();
    // An error does not end the routine: it is logged, and the store page below opens instead.
    if (flow.outcome == ErrorCode::NoError) co_return;
    SystemLogError(EnumName(*flow.outcome));
  }
  OpenSpecialUrlAndroid(link.url, link.package, link.urlFallback);
}

}  // namespace zumi::Utils
