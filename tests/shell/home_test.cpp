/*
 * Loads Home on simulated phones and checks where its buttons end up, when they give way and
 * whether the scene can start alone. The tests with a rating button record two finished plays
 * before they load the scene. Positions are read after a pause, because the buttons are still
 * moving when they first appear.
 */
#include "platform/device/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "shell/empty_stage.h"
#include "shell/home/home_layout.h"
#include "shell/utils/session.h"

namespace zumi {
namespace {

// Passes through the empty stage first, so the managers exist and the splash cannot load a scene
// of its own later.
void GoHome(Player& app) {
  GoToEmptyStage(app);
  Scenes::Load("Home");
  app.WaitForScene("Home");
}

/// From the second play on, the rate-us button shows too. Waits until every button has settled.
void GoHomeAfterTwoPlays(Player& app) {
  Utils::OnGamePlaySessionEnded();
  Utils::OnGamePlaySessionEnded();
  GoHome(app);
  app.WaitForTouchable("MoreGamesButton");
  app.Step(1);
}

TEST(Home, EveryButtonIsOnScreenAndClearOfTheOthers) {
  // Runs parallel to kSixScreens: entry i is the canvas match expected on screen i, so both lists
  // must keep the same order and length.
  const float matches[] = {0, 0, 0.745f, 0.5f, 1, 1};
  for (std::size_t i = 0; i < kSixScreens.size(); ++i) {
    SCOPED_TRACE(testing::PrintToString(kSixScreens[i]));
    TestPhone phone;
    phone.options.screen = kSixScreens[i];
    phone.Launch([&](Player& app) {
      GoHomeAfterTwoPlays(app);
      EXPECT_EQ(app.Get("HomeButtonsCanvas").GetComponent<CanvasScaler>()->Match(), matches[i]);

      const auto buttons = Scenes::FindComponents<Selectable>();
      // Without this the loops below would pass on a scene that has no buttons at all.
      EXPECT_GE(buttons.size(), 4u);
      for (const Ref<Selectable>& button : buttons) {
        const Rect bounds = button->GetNode().WorldBounds();
        SCOPED_TRACE(button->GetNode().Name());
        EXPECT_TRUE(app.IsTouchable(button->GetNode()));
        EXPECT_TRUE(Screen::Bounds().Contains(bounds.Min()) && Screen::Bounds().Contains(bounds.Max()));
        for (const Ref<Selectable>& other : buttons) {
          // One comparison covers both cases: a button must overlap itself and must not overlap
          // another one.
          EXPECT_EQ(bounds.Overlaps(other->GetNode().WorldBounds()), other == button) << other->GetNode().Name();
        }
      }
    });
  }
}

TEST(Home, OnVeryTallAndVeryWideScreensTheCornerButtonsMoveFurtherOut) {
  struct Case {
    Vec2i screen;
    Vec2 rateUs, moreGames;
  };
  // The last row is the ordinary screen to compare with. The tall one changes only y, from -305 to
  // -370 and from 165 to 225; the wide one changes x from -120 to -365 and from -160 to -220.
  const Case cases[] = {
      {{1080, 2340}, {-120, -370}, {-160, 225}},
      {{2340, 1080}, {-365, -120}, {-220, 165}},
      {{1080, 1920}, {-120, -305}, {-160, 165}},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(testing::PrintToString(one.screen));
    TestPhone phone;
    phone.options.screen = one.screen;
    phone.Launch([&](Player& app) {
      GoHomeAfterTwoPlays(app);
      EXPECT_THAT(app.Get("RateUsButton").AnchoredPosition(), IsNear(one.rateUs.x, one.rateUs.y));
      EXPECT_THAT(app.Get("MoreGamesButton").AnchoredPosition(), IsNear(one.moreGames.x, one.moreGames.y));
    });
  }
}

TEST(Home, APromotionCanClaimTheMoreGamesCornerEarlyOrLate) {
  for (const bool isEarly : {true, false}) {
    TestPhone().Launch([&](Player& app) {
      GoHome(app);
      if (!isEarly) app.WaitFor("MoreGamesButton");
      // Early, the claim comes before the button is known to exist and has to be remembered; late,
      // it has to remove a button already there.
      HomeLayout::Instance->ClearBottomRight();
      // Waiting until the buttons are ready keeps the early case from passing merely because
      // nothing has been made yet.
      app.WaitUntil(SceneButtonsCanvasBase::IsReady);
      app.Frame();
      EXPECT_FALSE(app.Find("MoreGamesButton"));
    });
  }
}

TEST(Home, OpenedDirectlyInTheEditorItStartsTheManagersItself) {
  TestPhone phone;
  phone.options.platform = Platform::Editor;
  phone.options.firstScene = "Home";
  phone.Launch([](Player& app) {
    app.WaitForTouchable("MoreGamesButton");
    // The managers must come up without leaving a second scene open beside Home.
    EXPECT_THAT(app.SceneNames(), testing::ElementsAre("Home"));
  });
}

}  // namespace
}  // namespace zumi
