/*
 * Carries out what a creative's button promises, choosing the action by the type of the model's
 * data. Games, store pages, web links and ratings report back through a callback, possibly long
 * after the call. Success ends in `OnCTAExecuted`, which raises the shared event unless the action
 * merely opened a page. In that case the page finishes the work through
 * `OnCTAExecutedByOutsideBehaviour`.
 */
#include "promotions/creatives/creative_cta.h"

#include "catalogue/data/library_data_manager.h"
#include "catalogue/screen/library_manager.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "promotions/creatives/creative_model.h"
#include "promotions/creatives/cross_promotion_data.h"
#include "promotions/pages/creative_library_game_bundle_window.h"
#include "promotions/pages/creative_library_game_window.h"
#include "promotions/views/creative_view.h"
#include "shell/constants.h"
#include "shell/rate_us/rate_app.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

using namespace Creative;
using OnFinish = CreativeCTA::OnFinish;

bool OpenBundleInStore(int bundleId) {
  const LibraryGamePtr bundle = LibraryDataManager::Instance->GetGame(bundleId);
  if (!bundle) Log::Error("gameBundle is null!");
  // A missing bundle reports false, so the action doesn't count as done.
  return bundle && bundle->OpenBundleAppStore();
}

bool OpenWebPage(const std::string& url) {
  if (url.empty()) Log::Error("data.url is null or empty!");
  return !url.empty() && Application::OpenUrl(url);
}

void AskForRating(const OnFinish& onFinish) {
  Utils::RateApp(false, [onFinish](bool didOpen) {
    // The rating prompt is hidden for good once this callback runs, whether or not anything
    // opened.
    Preferences::SetInt(Constants::PreferenceKeys::HIDE_RATE_US_FOREVER, 1);
    onFinish(didOpen);
  });
}

}  // namespace

void CreativeCTA::Execute(OnFinish onFinish) {
  // The callback shares ownership of the model, since `this` lives inside it and the gate may
  // answer much later. The model must therefore already be held by a shared pointer. The caller
  // hears the result before the event is raised.
  const OnFinish finish = [model = _creativeModel.shared_from_this(), onFinish](bool didOpen) {
    if (onFinish) onFinish(didOpen);
    if (didOpen) model->creativeCTA.OnCTAExecuted();
  };

  // This type covers both single games and bundles, so the test for a single game comes inside the
  // branch.
  if (auto* promotion = _creativeModel.DataAs<RotatingPromotionData>()) {
    const int id = promotion->GetIdToShow();
    // Set before anything opens, so tracking during the action already finds the id.
    ExtraParamsForTracking = {id};
    if (LeadsToPage()) {
      finish(OpenPage(id));
    } else if (_creativeModel.DataAs<CrossPromotionData>()) {
      // No gate is added here, because `OpenGame` goes through the library, which has its own for
      // games that aren't installed.
      OpenGame(id, finish);
    } else {
      ExecuteWithParentalGate([id](const OnFinish& report) { report(OpenBundleInStore(id)); }, finish);
    }
  } else if (const auto* link = _creativeModel.DataAs<CustomUrlData>()) {
    ExecuteWithParentalGate([url = link->url](const OnFinish& report) { report(OpenWebPage(url)); }, finish);
  } else if (_creativeModel.DataAs<RateUsData>()) {
    ExecuteWithParentalGate(AskForRating, finish);
  } else if (_creativeModel.DataAs<LibrarySceneData>()) {
    LibraryManager::OpenScene(LibraryType::Regular, LoadSceneMode::Additive);
    finish(true);
  } else {
    Log::Error("No case found for type[{}]", EnumName(_creativeModel.creativeType));
    finish(false);
  }
}

bool CreativeCTA::LeadsToPage() const {
  const auto* promotion = _creativeModel.DataAs<RotatingPromotionData>();
  return promotion && promotion->GetCTAType() == RotatingPromotionData::CTAType::LibraryGamePage;
}

bool CreativeCTA::OpenPage(int id) const {
  // The window receives a shared pointer, so the model can outlive the view that opened it.
  const CreativeModelPtr model = _creativeModel.shared_from_this();
  if (model->DataAs<CrossPromotionData>()) return !!CreativeLibraryGameWindow::Create(id, model);
  return !!CreativeLibraryGameBundleWindow::Create(id, model);
}

void CreativeCTA::OpenGame(int gameId, const OnFinish& onFinish) const {
  // Read before opening, because the game may be installed by the time the report arrives. An
  // installed game passes no gate, so no gate event is sent for it.
  const bool hasGate = !LibraryDataManager::Instance->IsGameInstalled(gameId);
  const auto report = [model = _creativeModel.shared_from_this(), hasGate, onFinish](bool didOpen) {
    if (didOpen && hasGate) model->SendAnalyticsEventIfNeeded(CreativeEventType::PassParentalGate);
    onFinish(didOpen);
  };
  LibraryDataManager::Instance->OpenGame(gameId, true, nullptr, report);
}

void CreativeCTA::ExecuteWithParentalGate(std::function<void(const OnFinish&)> action, const OnFinish& onFinish) const {
  const auto pass = [model = _creativeModel.shared_from_this(), action, onFinish] {
    // Passing the gate is tracked before the action runs, so it counts even if nothing opens
    // afterwards.
    model->SendAnalyticsEventIfNeeded(CreativeEventType::PassParentalGate);
    action(onFinish);
  };
  const auto fail = [onFinish] { onFinish(false); };
  WindowManager::instance->OpenPerentalControlWithAction(Object::Forever(), pass, fail, true);
}

void CreativeCTA::OnCTAExecuted() {
  // Opening the page reports true to the caller, yet the creative stays unexecuted until the
  // page's own button is used.
  if (LeadsToPage()) return;
  OnCTAExecutedAction.Raise(*this);
  _didActionExecuted = true;
}

void CreativeCTA::OnCTAExecutedByOutsideBehaviour() {
  _didActionExecuted = true;
  // The widget may already be gone. It is destroyed before the event, so listeners run after its
  // removal has been requested.
  if (_creativeModel.widgetView) _creativeModel.widgetView->GetNode().Destroy();
  OnCTAExecutedAction.Raise(*this);
}

}  // namespace zumi
