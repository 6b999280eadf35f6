/*
 * Plays the game-update window through from offer to outcome: a test cloud makes the offer, a
 * simulated phone is launched, and the player taps the window and answers the math gate. An offer
 * is put in place before the launch that is to see it. Results are read from three sides: which
 * window is still visible, what was handed to the phone to open, and which analytics events were
 * left behind.
 */
#include "platform/core/files.h"
#include "platform/device/screen.h"
#include "platform/ui/image.h"
#include "shell/empty_stage.h"
#include "shell/windows/window_manager.h"
#include "support/analytics.h"
#include "support/test_cloud.h"

namespace zumi {
namespace {

using namespace testing;

class GameUpdate : public Test {
 protected:
  GameUpdate() { phone.settings = cloud.Settings(); }

  void Offer(const std::string& json) { ASSERT_TRUE(Files::Write(cloud.DataFolder() / "game_update.json", json)); }
  static bool IsOpen() { return WindowManager::instance->AreThereAnyVisibleWindows(); }

  // Events of other features are dropped, so that an exact `ElementsAre` is not upset by whatever
  // else a launch reports.
  static std::vector<std::string> TakeUpdateEvents() {
    std::vector<std::string> events = TakeEvents();
    std::erase_if(events, [](const std::string& event) { return !event.starts_with("Feature_GameUpdate"); });
    return events;
  }

  // The gate has to be up before it can be answered, hence the wait for "Drill"; the second
  // afterwards lets the window react before the caller looks.
  static void TapUpdate(Player& app, bool answerRightly) {
    app.Tap("Panel/Update");
    app.WaitFor("Drill");
    AnswerMathGate(app, answerRightly);
    app.Step(1);
  }

  TestCloud cloud;
  TestPhone phone;
};

// Loading Blank and then Home makes the second visit, so one launch gives two requests. They are
// counted before the second launch, which covers a reply whose offer is an empty object.
TEST_F(GameUpdate, IsAskedForOnEachVisitHomeAndIsSilentWithoutAnOffer) {
  const auto visitTwice = [](Player& app) {
    app.WaitForScene("Home");
    for (const char* scene : {"Blank", "Home"}) {
      Scenes::Load(scene);
      app.Frame();
    }
    app.Settle();
    EXPECT_FALSE(IsOpen());
  };
  phone.Launch(visitTwice);
  EXPECT_EQ(cloud.Requests("get_game_update").size(), 2);
  cloud.Script("get_game_update", TestCloud::Ok({{"game_update", Json::object()}}));
  phone.Launch(visitTwice);
}

// A wrong answer leaves the window and its close button in place and opens nothing; the right one
// opens the store and ends the window.
TEST_F(GameUpdate, AnOptionalOneComesBackAfterAFailedGateButNotAfterTheStore) {
  Offer("{}");
  phone.Launch([](Player& app) {
    app.WaitFor("Panel/Update");
    app.Step(0.3);
    app.TapAt(CenterOf(app.Get("Panel/Update")));
    app.Back();
    TapUpdate(app, false);
    EXPECT_THAT(app.TakeOpened(), IsEmpty());
    EXPECT_TRUE(app.Find("Panel/Close"));
    TapUpdate(app, true);
    EXPECT_THAT(app.TakeOpened(), ElementsAre(EndsWith("id=vev.avudodevo.cupcakes")));
    EXPECT_FALSE(IsOpen());
    EXPECT_THAT(TakeUpdateEvents(), ElementsAre(HasSubstr("1"), HasSubstr("3"), HasSubstr("3")));
  });
}

// `is_required` arrives as the text "1"; the offer `{}` of the other tests leaves it out and gives
// the optional kind.
TEST_F(GameUpdate, ARequiredOneHasNoCloseButtonAndComesBackAfterTheStore) {
  Offer(R"({"is_required": "1"})");
  phone.Launch([](Player& app) {
    TapUpdate(app, true);
    EXPECT_EQ(app.TakeOpened().size(), 1);
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(app.Find("Panel/Close"));
  });
}

TEST_F(GameUpdate, ShowsItsCoverAndCanBeClosedOnEveryScreen) {
  Offer("{}");
  for (const Vec2i screen : kSixScreens) {
    SCOPED_TRACE(PrintToString(screen));
    phone.options.screen = screen;
    phone.Launch([](Player& app) {
      const Rect button = app.WaitForTouchable("Panel/Update").WorldBounds();
      // The part of the button inside the screen is as large as the whole button, so no edge is
      // cut off.
      EXPECT_THAT(button.Intersection(Screen::Bounds()).Size(), IsNear(button.width, button.height));
      app.WaitUntil([&] { return app.Get("Cover/Picture").GetComponent<Image>()->GetColor().a == 1; }, "the cover");
      app.Tap("Panel/Close");
      app.Step(0.6);
      EXPECT_FALSE(IsOpen());
      EXPECT_THAT(TakeUpdateEvents(), Contains(R"(Feature_GameUpdate ["2"])"));
    });
  }
}

}  // namespace
}  // namespace zumi
