/*
 * Plays the baking half of a session with simulated touches and checks the scene, the sounds and
 * the session state that result. All cases but the last run inside InKitchen, which launches the
 * app, enters the kitchen and hands over a Player for raw touches and a Baker for whole cooking
 * steps. They follow the cooking order: ingredients, mixing, flavours, then pan and oven, with
 * SkipToOven as the short way there. Time passes in the Player's frames, so moving a check across
 * a Step makes it see another moment.
 */
#include "game/kitchen_test.h"
#include "platform/motion/collider.h"
#include "shell/sound/sound_manager.h"

namespace zumi {
namespace {

using State = GamePlayManager::State;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

// Channels run from 0 to 1 and are compared on the 0 to 255 scale with less than 1 of slack. Alpha
// must be exactly 1, so a picture that is still fading fails.
MATCHER_P3(IsColor, r, g, b, "") {
  return std::abs(arg.r * 255 - r) < 1 && std::abs(arg.g * 255 - g) < 1 && std::abs(arg.b * 255 - b) < 1 && arg.a == 1;
}

/// The width of an ingredient's target while a finger rests on the ingredient.
float TargetWidth(Player& app, const std::string& ingredient) {
  app.Down(CenterOf(app.Get(ingredient)));
  // Read while the finger is down, because the silhouette is gone after the release. Letting go on
  // the spot is no miss, so measuring does not change the next width.
  const float width = app.Get(ingredient + "Silhouette").GetComponent<Collider>()->Size().x;
  app.Up();
  return width;
}

TEST(Ingredients, AMissGlidesBackAndGrowsTheTargetUntilATouchIsEnough) {
  InKitchen([](Player& app, Baker&) {
    const Vec2 home = CenterOf(app.Get("BrownEgg")), otherHome = CenterOf(app.Get("WhiteEgg"));
    const float base = TargetWidth(app, "BrownEgg");
    EXPECT_THAT(app.TakeSounds(), ElementsAre("BackToScroll"));
    EXPECT_FALSE(app.Find("BrownEggSilhouette"));

    // Each pass measures first and misses afterwards: it sees the factors 1 and 2, and the second
    // miss leaves 4 for the tap below.
    for (const float factor : {1.f, 2.f}) {
      EXPECT_EQ(TargetWidth(app, "BrownEgg"), base * factor);
      app.Drag(home + Vec2(60, 40), home + Vec2(200, -300));
      app.Step(0.35);
      EXPECT_THAT(CenterOf(app.Get("BrownEgg")), IsNear(home.x, home.y));
    }

    // The target now covers both eggs, and takes only the one that is touched.
    app.TapAt(home);
    app.WaitFor("OneEggInBowl");
    app.Frame();
    EXPECT_FALSE(app.Find("BrownEgg"));
    EXPECT_THAT(CenterOf(app.Get("WhiteEgg")), IsNear(otherHome.x, otherHome.y));
    // The eggs share one factor, and the hit has halved it from 4 to 2.
    EXPECT_EQ(TargetWidth(app, "WhiteEgg"), base * 2);
  });
}

TEST(Ingredients, OneWaitsWhileAnotherPoursAndCanThenBeCarriedOn) {
  InKitchen([](Player& app, Baker& baker) {
    const Vec2 bowl = app.Get("Bowl").ToWorld({0, 150}), sugar = CenterOf(app.Get("Sugar"));
    app.Drag(CenterOf(app.Get("Flour")), bowl);
    app.Down(sugar);
    app.MoveTo(sugar + Vec2(0, -100));
    // The flour is still pouring, so the sugar neither follows the finger nor shows a target.
    EXPECT_FALSE(app.Find("SugarSilhouette"));
    EXPECT_THAT(CenterOf(app.Get("Sugar")), IsNear(sugar.x, sugar.y));

    app.WaitUntil([&] { return !app.Find("Flour"); });
    // The finger has stayed down since before the pour ended, and that same press now carries the
    // sugar without a second Down.
    baker.LetGoAt(bowl);
    app.WaitFor("SugarInBowl");
  });
}

TEST(Mixing, SevenIngredientsBringTheWhiskAndThreeStagesTheFlavours) {
  InKitchen(
      [](Player& app, Baker& baker) {
        for (const char* ingredient : Baker::kIngredients) {
          // Checked before each ingredient, so a whisk that came before the last one would fail
          // here.
          EXPECT_FALSE(app.Find("Whisk"));
          baker.Add(ingredient);
        }
        EXPECT_THAT(app.TakeSounds(), IsSupersetOf({"FlourPour", "EggCrack", "MilkPour", "SugarPour", "ButterSlide",
                                                    "VanillaCork", "Beater"}));
        EXPECT_TRUE(app.Find("TwoEggsInBowl") && !app.Find("OneEggInBowl"));
        EXPECT_EQ(SpriteOf(app, "Whisk"), "Themes/2/spoon");

        const Node& whisk = app.WaitForTouchable("Whisk");
        app.Down(CenterOf(whisk));
        app.Move({1070, 900});
        EXPECT_THAT(whisk.LocalPosition(), IsNear(125, -85));
        EXPECT_FLOAT_EQ(whisk.LocalRotation(), -12.5f);
        EXPECT_TRUE(SoundManager::instance->IsPlaying(1));
        // The whisking sound stops within a quarter of a second of standing still, even though the
        // finger is still down.
        app.Step(0.25);
        EXPECT_FALSE(SoundManager::instance->IsPlaying(1));
        app.Up();

        // Whisking adds up across calls: after 148 the bowl shows Mix2, and 60 more bring Mix3,
        // where the state moves on before any flavour is in.
        baker.Whisk(148);
        EXPECT_TRUE(app.Find("Mix2/Whisk"));
        EXPECT_EQ(SessionState(app), State::IngredientsMixture);
        baker.Whisk(60);
        EXPECT_TRUE(app.Find("Mix3/Whisk") && app.Find("Tick"));
        EXPECT_EQ(SessionState(app), State::CakeBeforeOven);

        baker.Thumbnail(0);
        EXPECT_FALSE(app.Find("Whisk") || app.Find("Tick") || app.Find("Mix2") || app.Find("NextButton"));
      },
      GameTheme::Mermaid);
}

TEST(Mixing, CanBeSkippedAtAnyMomentButNeverPastTheFlavour) {
  const std::map<std::string, std::function<void(Player&, Baker&)>> moments{
      {"at the start", [](Player&, Baker&) {}},
      {"in mid-pour",
       [](Player& app, Baker&) {
         app.Drag(CenterOf(app.Get("Milk")), app.Get("Bowl").ToWorld({0, 150}));
       }},
      {"in the frame that ends a pour",
       [](Player& app, Baker&) {
         app.Drag(CenterOf(app.Get("Milk")), app.Get("Bowl").ToWorld({0, 150}));
         // The button is pressed before the pour ends and let go once the new picture is nearly
         // opaque, so the click coincides with the end of the pour.
         app.Down(CenterOf(app.Get("NextButton")));
         app.WaitFor("MilkInBowl");
         app.WaitUntil([&] { return ImageOf(app, "MilkInBowl").GetColor().a > 0.9f; });
         app.Up();
       }},
      {"in mid-whisk", [](Player&, Baker& baker) { baker.AddIngredients(), baker.Whisk(52); }}};
  for (const auto& moment : moments) {
    SCOPED_TRACE(moment.first);
    InKitchen([&](Player& app, Baker& baker) {
      moment.second(app, baker);
      // Read once from the holder, so the taps keep landing on the same spot whatever the button
      // does meanwhile.
      const Vec2 button = CenterOf(app.Get("PlayHolder"));
      for (int tap = 0; tap < 150; ++tap) app.TapAt(button);

      // The pan and the oven are listed because the surplus taps must stop at the flavour; the
      // other names show that the skipped mixing was cleared away.
      for (const char* gone : {"Ingredients", "Whisk", "Mix0", "Mix1", "Mix2", "BakingPan", "OvenView"}) {
        EXPECT_FALSE(app.Find(gone)) << gone;
      }
      EXPECT_EQ(ImageOf(app, "Mix3/Batter").GetColor().a, 1);
      baker.AddFlavour(0);
      baker.Next();
      baker.PourIntoPan();
    });
  }
}

TEST(Flavours, TheLastOneCountsForTheBowlThePanAndTheCake) {
  InKitchen(
      [](Player& app, Baker& baker) {
        const auto isInDrawer = [&](int number) {
          return app.Get("Thumbnails").Child(number)->GetComponentInChildren<Image>()->IsEnabled();
        };
        baker.Next();
        baker.AddFlavour(2);
        // Flavour 2 has a picture of its own and needs no swirl, whereas flavour 3 below tints the
        // plain picture and the swirl.
        EXPECT_EQ(SpriteOf(app, "Mix4/Batter"), "Mix/mix_05_02");
        EXPECT_FALSE(app.Find("Mix4/Swirl") || isInDrawer(2));

        baker.PullOut(1);
        // This spot misses the bowl, so bottle 1 returns to the drawer and flavour 2 stays in
        // effect.
        baker.LetGoAt({20, 1900});
        EXPECT_TRUE(isInDrawer(1) && !isInDrawer(2));

        baker.AddFlavour(3);
        app.Step(0.1);
        EXPECT_TRUE(isInDrawer(2) && !isInDrawer(3));
        EXPECT_EQ(SpriteOf(app, "Mix4/Batter"), "Mix/mix_05");
        EXPECT_THAT(ImageOf(app, "Mix4/Batter").GetColor(), IsColor(250, 110, 84));
        EXPECT_THAT(ImageOf(app, "Mix4/Swirl").GetColor(), IsColor(253, 135, 110));

        // Play is pressed while this drop is still on its way.
        baker.PullOut(4);
        baker.LetGoAt(CenterOf(app.Get("Silhouette")));
        baker.Next();
        baker.PourIntoPan();
        EXPECT_EQ(SpriteOf(app, "BakingPan/Batter"), "Mix/bakingPan_01_03");
        // The picture for flavour 4 brings its own colours, so the tint left by flavour 3 has to
        // be reset to white.
        EXPECT_THAT(ImageOf(app, "BakingPan/Batter").GetColor(), IsColor(255, 255, 255));
        EXPECT_FALSE(ImageOf(app, "BakingPan/Swirl").IsEnabled());

        baker.PutPanInOven();
        app.WaitFor("Steam");
        EXPECT_EQ(SpriteOf(app, "CupCake/Cake"), "Themes/3/02Cakes/item_04");
      },
      GameTheme::Unicorn);
}

TEST(Flavours, ASecondBottleKeepsItsTargetWhileTheFirstTakesEffect) {
  InKitchen([](Player& app, Baker& baker) {
    baker.Next();
    baker.PullOut(0);
    baker.LetGoAt(CenterOf(app.Get("Silhouette")));
    baker.PullOut(1);
    // Bottle 0 takes effect in these two seconds while bottle 1 is held. Its end must not remove
    // the silhouette, which bottle 1 still needs for its drop.
    app.Step(2);
    baker.LetGoAt(CenterOf(app.Get("Silhouette")));
    app.Step(1.5);
    EXPECT_THAT(ImageOf(app, "Mix4/Batter").GetColor(), IsColor(208, 30, 159));
  });
}

TEST(Oven, TakesThePanAtItsOwnSizeAndBakesByTheClock) {
  InKitchen([](Player& app, Baker& baker) {
    SkipToOven(baker);
    EXPECT_THAT(app.TakeSounds(), IsSupersetOf({"BatterPour", "OvenOpen", "OvenClose"}));
    EXPECT_THAT(ImageOf(app, "BakingPan/Batter").GetColor(), IsColor(68, 151, 46));
    EXPECT_NEAR(app.Get("BakingPan").WorldScale().x, 0.48f, 0.01f);

    int frames = 0;
    // The frame count is shared by the calls, so the times all run from the closing of the door
    // and the limit of 600 frames covers them together. Sounds taken while waiting are used up, so
    // ask for them in the order in which they play.
    const auto secondsUntil = [&](const char* sound) {
      for (; frames < 600 && !testing::Value(app.TakeSounds(), Contains(sound)); ++frames) app.Frame();
      return frames * Player::kFrameSeconds;
    };
    EXPECT_NEAR(secondsUntil("OvenReady"), 2.5, 0.1);
    EXPECT_EQ(SessionState(app), State::CakeAfterOven);
    EXPECT_NEAR(secondsUntil("SuccessV"), 3, 0.1);
    EXPECT_NEAR(secondsUntil("CakeOutOfOven"), 6.01, 0.1);
    app.Step(0.6);
    EXPECT_FALSE(app.Find("OvenView"));
    EXPECT_THAT(CenterOf(app.Get("Window")), IsNear(545, 1505));
  });
}

TEST(Oven, CanBeLeftInMidBakeAndTheNextSessionStartsAfresh) {
  // The key is also the scene that this way out leads to, and is waited for below.
  const std::map<std::string, std::function<void(Player&)>> ways{{"Home", [](Player& app) { app.Tap("HomeButton"); }},
                                                                 {"SelectTheme", [](Player& app) { app.Back(); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.first);
    InKitchen([&](Player& app, Baker& baker) {
      SkipToOven(baker);
      app.Step(1.5);
      way.second(app);
      app.WaitForScene(way.first);
      app.TakeSounds();
      // Eight seconds outlast the whole bake, whose last sound comes after about six, so a timer
      // that survived the scene would be heard.
      app.Step(8);
      EXPECT_THAT(app.TakeSounds(), testing::Not(Contains("OvenReady")));
      EXPECT_FALSE(app.Find("Table"));

      EnterKitchen(app);
      baker.Add("WhiteEgg");
      EXPECT_TRUE(app.Find("OneEggInBowl"));
      baker.Next();
      EXPECT_EQ(baker.Thumbnail(0).GetComponentInChildren<Image>()->GetSprite()->Path(), "Themes/0/01Flavours/item_00");
    });
  }
}

TEST(MissFactor, StopsGrowingLongBeforeItCouldOverflow) {
  MissFactor factor;
  // A miss doubles the factor up to 1024, which is ten doublings from 1; forty would exceed a
  // 32-bit integer. Hits halve it again and stop at 1.
  for (int miss = 0; miss < 40; ++miss) factor.Miss();
  EXPECT_EQ(factor.Value(), 1024);
  for (int hit = 0; hit < 40; ++hit) factor.Hit();
  EXPECT_EQ(factor.Value(), 1);
}

}  // namespace
}  // namespace zumi
