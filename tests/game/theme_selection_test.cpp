/*
 * Checks which theme card the selection screen brings to the centre, how gestures move the cards,
 * and how the screen is reached from Home. Enter loads the scene and waits for it to come to rest,
 * a test then taps or drags, and Centred names the card in the middle. The turn stored under
 * kTurnKey decides the first card, so tests that need Flamingo there delete the key before they
 * enter.
 */
#include "game/theme_selection/select_theme_manager.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/motion/particle_system.h"
#include "shell/global_events.h"
#include "support/harness.h"

namespace zumi {
namespace {

using testing::ElementsAre;

constexpr char kTurnKey[] = "SelectSceneButtonIndexToFocusOn";

class ThemeScreen : public testing::Test {
 protected:
  ThemeScreen() { phone.options.firstScene = "Managers"; }

  // The sounds of the arrival are thrown away here, so a later TakeSounds returns just those of
  // the gesture under test.
  static void Enter(Player& app) {
    Scenes::Load("SelectTheme");
    app.Step(1.7);
    app.TakeSounds();
  }

  /// The card that rests in the middle of the screen, if one does.
  static std::string Centred() {
    for (const auto& card : Scenes::FindComponents<SelectThemeButton>()) {
      // The limit of one unit means that a card still on its way, or stopped off centre, does not
      // count.
      if (glm::distance(CenterOf(card->GetNode()), Screen::Bounds().Center()) < 1) return card->GetNode().Name();
    }
    return "";
  }

  TestPhone phone;
};

TEST_F(ThemeScreen, GreetsWithEachThemeInTurnUnlessOneIsProposed) {
  phone.Launch([](Player& app) {
    std::vector<std::string> greetings;
    for (int visit = 0; visit < 7; ++visit) {
      // The proposal holds for one visit and uses up no turn: Llama comes before it and Mermaid
      // after it. With four themes a stored 4 is past the end, so the last visit wraps to Flamingo
      // and stores 1 for the next.
      if (visit == 2) GameData::NextThemeToFocusOn = GameTheme::Unicorn;
      if (visit == 6) Preferences::SetInt(kTurnKey, 4);
      Enter(app);
      greetings.push_back(Centred());
    }
    EXPECT_THAT(greetings, ElementsAre("Flamingo", "Llama", "Unicorn", "Mermaid", "Unicorn", "Flamingo", "Flamingo"));
    EXPECT_EQ(Preferences::GetInt(kTurnKey), 1);
  });
}

TEST_F(ThemeScreen, ASideCardComesToTheCentreAndOnlyThereOpens) {
  for (const Vec2i screen : kSixScreens) {
    phone.options.screen = screen;
    phone.Launch([](Player& app) {
      // Preferences last from one launch to the next on the same phone, so without this a later
      // screen size could start with another card in the centre.
      Preferences::DeleteKey(kTurnKey);
      Enter(app);
      app.Tap("Llama");
      // This second tap hits the card while it is still travelling. It must neither open the theme
      // nor start another scroll, hence the single sound below.
      app.TapAt(CenterOf(app.Get("Llama")));
      app.Step(0.6);
      EXPECT_EQ(Centred(), "Llama");
      EXPECT_THAT(app.TakeSounds(), ElementsAre("Character Scroll Down"));

      GlobalEvents::OnCoreSceneOpen.Raise("Library");
      EXPECT_FALSE(Driver::IsTouchable(app.Get("Llama")));
      GlobalEvents::OnCoreSceneClose.Raise("Library");

      app.Tap("Llama");
      app.WaitForScene("GamePlay");
      EXPECT_EQ(GameData::Theme(), GameTheme::Llama);
    });
  }
}

TEST_F(ThemeScreen, AlwaysComesToRestOnACard) {
  struct Case {
    const char* name;
    std::function<void(Player&)> gesture;
    const char* card;
    const char* sound;
  };
  // Holding still for half a second takes the speed out of the drag, so the distance alone
  // decides: 300 falls back to Flamingo and 1400 goes two cards on to Mermaid.
  const auto dragAndRest = [](Player& app, float distance) {
    app.Down({50, 500});
    app.MoveTo({50, 500 + distance});
    app.Step(0.5);
    app.Up();
  };
  // 350 units in 0.07 seconds is 5000 units a second. That speed carries the list to Llama,
  // although a slow drag of 300 returns.
  const auto fling = [](Player& app) { app.Drag({50, 500}, {50, 850}, 0.07); };
  const std::vector<Case> cases{
      {"a short drag", [&](Player& app) { dragAndRest(app, 300); }, "Flamingo", "Character Scroll Up"},
      {"a long drag", [&](Player& app) { dragAndRest(app, 1400); }, "Mermaid", "Character Scroll Down"},
      {"a fling", fling, "Llama", "Character Scroll Down"},
      {"a fling that is caught",
       [&](Player& app) {
         fling(app), app.TapAt({50, 500});
       },
       "Flamingo", "Character Scroll Up"},
      {"the wheel",
       [](Player&) {
         Input::Move({50, 500}), Input::Scroll({0, -2});
       },
       "Llama", "Character Scroll Down"},
  };
  phone.Launch([&](Player& app) {
    for (const Case& one : cases) {
      Preferences::DeleteKey(kTurnKey);
      Enter(app);
      one.gesture(app);
      app.Step(2);
      EXPECT_EQ(Centred(), one.card) << one.name;
      EXPECT_THAT(app.TakeSounds(), ElementsAre(one.sound)) << one.name;
    }
  });
}

TEST_F(ThemeScreen, IsReachedFromHomeWhereABalloonPopsUnderAFinger) {
  phone.Launch([](Player& app) {
    Scenes::Load("Home");
    const ParticleSystem& balloons = *app.WaitFor("Balloons/Rising").GetComponent<ParticleSystem>();
    app.Step(0.5);
    EXPECT_FALSE(balloons.IsCulled()) << "they start from outside the mask";
    app.TakeSounds();
    // The minimum of an empty range is undefined, so at least one balloon must be in the air by
    // now; the half second above gives them time.
    const Vec2 balloon =
        std::ranges::min(balloons.ParticlePositions(), {}, [](Vec2 at) { return std::abs(at.y - 1100); });
    app.TapAt(balloon);
    app.Step(0.1);
    EXPECT_THAT(app.TakeSounds(), testing::Contains("BalloonPop1"));
    for (Vec2 other : balloons.ParticlePositions()) EXPECT_GT(glm::distance(other, balloon), 50);

    app.Tap("PlayButton");
    app.WaitForScene("SelectTheme");
    app.Step(0.2);
    // The key is written when the list picks its first card, so its absence shows that the list
    // has not begun.
    EXPECT_FALSE(Preferences::HasKey(kTurnKey)) << "the list waits for the slide to end";
    app.WaitUntil([] { return Preferences::HasKey(kTurnKey); });
  });
}

}  // namespace
}  // namespace zumi
