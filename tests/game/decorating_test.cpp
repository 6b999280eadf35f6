
/*
 * Checks the drawer that hands out items and the cups and sprinkles that come from it. Raw touches
 * go through the Player where the exact gesture matters, and through the Baker where a finished
 * step is enough. An item is followed from its thumbnail, whose image is switched off while the
 * item is in use, to the cupcake or back. Panels come in a fixed order, so a case first has to
 * move on with Next to the one it needs.
 */
#include "game/decorating/item_user.h"
#include "game/kitchen_test.h"
#include "platform/ui/input.h"

namespace zumi {
namespace {

using testing::ElementsAre;

// The thumbnail's node stays in the strip while its image is off, so the numbers of the others do
// not shift.
bool IsInDrawer(Player& app, int number) {
  return app.Get("Thumbnails").Child(number)->GetComponentInChildren<Image>()->IsEnabled();
}

bool IsAnItemOut() { return !Scenes::FindComponents<ItemUser>().empty(); }

TEST(Drawer, UpwardsTakesAnItemAndAnythingElseScrolls) {
  InKitchen([](Player& app, Baker& baker) {
    baker.Next();
    const struct {
      Vec2 movement;
      // Up to 45 degrees from the vertical counts as upwards: 60 across and 60 up takes the item,
      // 61 across scrolls.
      bool takesItem;
    } gestures[] = {{{0, 60}, true}, {{-60, 60}, true}, {{-61, 60}, false}, {{-30, -60}, false}};
    for (const auto& [movement, takesItem] : gestures) {
      // Whole pixels keep the differences exact, so the 60 against 61 border is not blurred by
      // rounding.
      const Vec2 start = glm::round(CenterOf(baker.Thumbnail(2)));
      const float stripBefore = app.Get("Thumbnails").WorldPosition().x;
      app.Down(start);
      app.Move(start + movement);
      app.Move(start + movement + Vec2(-100, 0));
      EXPECT_EQ(IsAnItemOut(), takesItem) << movement.x;
      EXPECT_EQ(IsInDrawer(app, 2), !takesItem) << movement.x;
      // The first movement merely decides the gesture. After -61 and then -100 the strip has moved
      // by -100, not by -161.
      EXPECT_NEAR(app.Get("Thumbnails").WorldPosition().x - stripBefore, takesItem ? 0 : -100, 2) << movement.x;
      app.Step(0.5);
      app.Up();
      EXPECT_TRUE(!IsAnItemOut() && IsInDrawer(app, 2));
    }

    app.TakeSounds();
    app.TapAt(CenterOf(baker.Thumbnail(2)));
    EXPECT_THAT(app.TakeSounds(), ElementsAre("ThumbnailClick"));
  });
}

TEST(Drawer, HandsOutANewItemInTheFrameInWhichTheLastWasLetGo) {
  InKitchen([](Player& app, Baker& baker) {
    baker.Next();
    const Vec2 next = CenterOf(baker.Thumbnail(1));
    baker.PullOut(0);
    app.MoveTo({20, 1900});
    // Release and press go straight to Input with no frame between them, so the drawer meets both
    // in one frame.
    Input::Release();
    Input::Press(next);
    app.Move(next + Vec2(0, 80));
    EXPECT_TRUE(IsAnItemOut());

    baker.LetGoAt({20, 1900});
    EXPECT_TRUE(IsInDrawer(app, 0) && IsInDrawer(app, 1));
    EXPECT_FALSE(IsAnItemOut() || app.Find("Silhouette"));
  });
}

TEST(Drawer, DropsAnItemThatIsStillOutWhenItsPanelGoes) {
  InKitchen([](Player& app, Baker& baker) {
    SkipToOven(baker);
    // Read before Next, while the cups panel is still the current one; the press below uses this
    // place as the panel is leaving.
    const Vec2 thumbnail = CenterOf(baker.Thumbnail(0));
    baker.Next();
    app.Down(thumbnail);
    app.MoveTo(CenterOf(app.Get("CupCake/Cake")));
    // Without an item out at this point, the checks after the wait would pass without proving
    // anything.
    ASSERT_TRUE(IsAnItemOut());

    app.Step(3);
    EXPECT_FALSE(IsAnItemOut() || app.Find("Silhouette"));
    app.Up();
    // The finger lifts over the cake, but its item went with the panel, so no cup may appear.
    EXPECT_FALSE(ImageOf(app, "CupCake/Cup").IsEnabled());
    baker.Decorate(5);
    EXPECT_EQ(SpriteOf(app, "CupCake/Plate"), "Themes/0/04Plates/item_05");
  });
}

TEST(Drawer, MovesOnOnePanelHoweverOftenPlayIsTappedAndClosesTheWaysOutOnTheLast) {
  InKitchen([](Player& app, Baker& baker) {
    SkipToOven(baker);
    for (int panel = 2; panel <= 4; ++panel) {
      const Vec2 button = CenterOf(app.WaitForTouchable("NextButton"));
      EXPECT_TRUE(Player::IsTouchable(app.Get("HomeButton")));
      // The surplus taps arrive while the panels are changing and must not be saved up for the
      // next one.
      for (int tap = 0; tap < 40; ++tap) app.TapAt(button);
      EXPECT_EQ(GamePlayManager::CurrentPanelIndex, panel);
    }
    app.WaitForTouchable("NextButton");
    EXPECT_EQ(SessionState(app), GamePlayManager::State::Finish);
    EXPECT_FALSE(Player::IsTouchable(app.Get("HomeButton")));
    app.Back();
    app.Step(1);
    EXPECT_THAT(Player::SceneNames(), ElementsAre("GamePlay"));

    // However the session ends, the key works again afterwards.
    Scenes::Load("SelectTheme");
    app.WaitForScene("SelectTheme");
    app.Back();
    app.WaitForScene("Home");
  });
}

TEST(Cups, MissesGrowTheTargetAndASecondCupReplacesTheFirst) {
  InKitchen([](Player& app, Baker& baker) {
    SkipToOven(baker);
    baker.Decorate(0);
    EXPECT_THAT(app.Get("CupCake/Cup").LocalPosition(), IsNear(0, 0));
    EXPECT_FALSE(IsInDrawer(app, 0));

    const Vec2 farAbove = app.Get("CupCake").ToWorld({0, 820});
    for (int miss = 0; miss < 2; ++miss) {
      baker.PullOut(1);
      baker.LetGoAt(farAbove);
      EXPECT_EQ(SpriteOf(app, "CupCake/Cup"), "Themes/0/03Cups/item_00");
      EXPECT_TRUE(IsInDrawer(app, 1));
    }

    // The same spot that failed twice is now a hit, because the two misses have enlarged the
    // target.
    baker.PullOut(1);
    baker.LetGoAt(farAbove);
    EXPECT_EQ(SpriteOf(app, "CupCake/Cup"), "Themes/0/03Cups/item_01");
    EXPECT_TRUE(IsInDrawer(app, 0) && !IsInDrawer(app, 1));
    // The new cup starts where it was dropped and then glides to its place, so this has to be
    // checked before the Step.
    EXPECT_NEAR(CenterOf(app.Get("CupCake/Cup")).y, farAbove.y, 25);
    app.Step(1.3);
    EXPECT_THAT(app.Get("CupCake/Cup").LocalPosition(), IsNear(0, 0));
  });
}

TEST(Sprinkles, CanBeMovedAndThrownAwayButNeverRunOut) {
  InKitchen([](Player& app, Baker& baker) {
    SkipToOven(baker);
    for (int panel = 1; panel < 4; ++panel) baker.Next();
    // The fourth spot lies beside the cupcake, which is why three sprinkles remain of four.
    for (const Vec2 spot : {Vec2(-120, 250), Vec2(120, 250), Vec2(-50, 560), Vec2(480, 560)}) baker.Sprinkle(7, spot);
    const std::vector<Ref<Node>> placed = app.FindAll("Toppings/Sprinkle");
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_THAT(placed[0]->LocalPosition(), IsNear(-120, 250));
    EXPECT_THAT(SpriteOf(app, "Sprinkle"), testing::MatchesRegex(".*/item_07_[012]"));

    const Node& cupcake = app.Get("CupCake");
    const int order = placed[0]->SiblingIndex();
    app.Down(cupcake.ToWorld({-140, 270}));
    app.Move(cupcake.ToWorld({-140, 230}));
    // The grip keeps its offset. The finger took hold 20 left of and 20 above the centre, so
    // letting go at (20, 540) puts the centre at (40, 560).
    baker.LetGoAt(cupcake.ToWorld({20, 540}));
    EXPECT_THAT(cupcake.ToLocal(CenterOf(*placed[0])), IsNear(40, 560));
    // A moved sprinkle returns to its old place in the drawing order instead of coming out on top.
    EXPECT_EQ(app.Get("Toppings").Child(order), placed[0]);

    app.TakeSounds();
    app.Drag(CenterOf(*placed[1]), cupcake.ToWorld({480, 700}));
    // The padding of the sprinkle in front reaches over this one, and must not take its tap.
    app.TapAt(CenterOf(*placed[0]));
    EXPECT_THAT(app.TakeSounds(), ElementsAre("ItemDraggedOutofScreen", "ItemDraggedOutofScreen"));
    app.Step(0.7);
    // World y grows upwards from the lower edge, so a top below 0 means the sprinkle has fallen
    // out of sight; its node goes a little later.
    EXPECT_LT(placed[0]->WorldBounds().Max().y, 0);
    app.Step(0.4);
    EXPECT_THAT(app.FindAll("Sprinkle"), ElementsAre(placed[2]));
  });
}

}  // namespace
}  // namespace zumi
