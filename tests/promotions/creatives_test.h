#pragma once

#include "cloud/analytics/analytics_manager.h"
#include "platform/device/preferences.h"
#include "platform/ui/canvas.h"
#include "promotions/promotions_test.h"
#include "promotions/views/creative_view.h"
#include "shell/constants.h"
#include "shell/scene_buttons_canvas_base.h"
#include "shell/windows/window_manager.h"

namespace zumi {

class Creatives : public PromotionsTest {
 protected:
  /// `body` begins on the home screen, to which a player who may be asked for a rating has come from the themes.
  void LaunchHome(const std::function<void(Player&)>& body) {
    Launch([&](Player& app) {
      Preferences::SetInt(Constants::PreferenceKeys::FINISH_GAME, 2);
      GoHome(app);
      body(app);
    });
  }

  static void GoHome(Player& app, const std::string& from = "SelectTheme") {
    for (const std::string& scene : {from, std::string("Home")}) {
      Scenes::Load(scene);
      app.Frame();
    }
    app.WaitForTouchable("MoreGamesButton");
  }

  /// A creative of any kind with a widget in `area` ("BottomLeft1") and a pop-up, which pops up by itself if `changes`
  /// sets "showPopupFirst". Its id is the label of its call to action.
  static Json Creative(const std::string& type, int id, const std::string& area, const Json& changes = Json::object()) {
    const auto assets = [](const std::string& slug) {
      return Json{{"widget", Picture(slug + "/round")}, {"popup", Picture(slug + "/cover")}};
    };
    const bool isRateUs = type == "RateUs";
    Json record = {{"id", id},
                   {"hasWidget", true},
                   {"widgetAreaType", area.substr(0, area.size() - 1)},
                   {"widgetAreaTypeOrder", area.back() - '0'},
                   {"widgetFrameUrl", Picture(isRateUs ? "creatives/rate_widget" : "paint_party/round")},
                   {"hasPopup", true},
                   {"autoPopSources", Json::array({"selection"})},
                   {"autoPopCooldown", 60},
                   {"popupFrameUrl", Picture(isRateUs ? "creatives/rate_popup" : "paint_party/cover")},
                   {"ctaButtonImageUrl", Picture("creatives/button")},
                   {"closeButtonImageUrl", Picture("creatives/close")},
                   {"popupCTATextKey", "unknown"},
                   {"popupCTATextFallback", std::to_string(id)},
                   {"ctaType", "popup"},
                   {"url", "https://example.org/offer"},
                   {"games", Json::array({{{"gameId", 104}, {"assets", assets("ocean_friends")}}})},
                   {"bundles", Json::array({{{"bundleId", kBundle}, {"assets", assets("explorer_pack")}}})}};
    record.update(changes);
    return Item(type, record);
  }

  static void Show(const std::vector<Json>& creatives, int maxAutoPops = 0) {
    ReplyWith("creative_data", JsonText({{"list", creatives}, {"maxAutoPopsAmount", maxAutoPops}}))
        .ExecuteCreativeIfAny();
  }

  /// Waits until the widget or pop-up on or under `path` can be seen, and gives its creative.
  static CreativeModelPtr WaitForCreative(Player& app, const std::string& path) {
    Ref<CreativeView> view;
    const auto isShown = [&] {
      const Ref<Node> node = app.Find(path);
      view = node ? node->GetComponentInChildren<CreativeView>() : nullptr;
      return view && !view->IsLoadingInProgress() && node->GetComponentInChildren<CanvasGroup>()->Alpha() == 1;
    };
    app.WaitUntil(isShown, path);
    return view->MyModel;
  }

  /// The id of the creative in each area that holds one.
  static std::map<std::string, int> Widgets() {
    std::map<std::string, int> widgets;
    for (const auto& view : SceneButtonsCanvasBase::Current->GetNode().GetComponentsInChildren<CreativeView>()) {
      widgets[view->GetNode().Parent()->Name()] = view->MyModel->id;
    }
    return widgets;
  }

  static void TapWidget(Player& app, const std::string& area) { app.TapAt(CenterOf(app.Get(area))); }

  static bool IsAWindowOpen() { return WindowManager::instance->AreThereAnyVisibleWindows(); }

  static void PassDateGate(Player& app) {
    for (const char digit : std::string("1984")) app.Tap(std::string("Key") + digit);
    app.Step(0.6);
  }
};

}  // namespace zumi
