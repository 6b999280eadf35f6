/*
 * Launches one phone three times to see the company splash played in full, skipped and handed over
 * to a game's own action. The order counts, because a tap is ignored at the first launch and
 * accepted at later ones.
 */
#include <set>

#include "platform/core/clock.h"
#include "platform/ui/image.h"
#include "shell/splash/company_splash_manager.h"
#include "support/harness.h"

namespace zumi {
namespace {

using testing::ElementsAre;

const Vec2 kAnywhere{200, 300};

TEST(Splash, PlaysInFullAtTheFirstLaunchAndCanBeSkippedAfterwards) {
  TestPhone phone;
  phone.Launch([](Player& app) {
    app.WaitForScene("CompanySplash");
    const double start = Time::SinceStart();
    app.Step(0.5);
    app.TapAt(kAnywhere);

    std::set<std::string> frames;
    // The Ref turns empty when the splash scene goes, which ends the loop; until then the cat must
    // have a sprite in every frame.
    for (const Ref<Image> cat = app.Get("Cat").GetComponent<Image>(); cat; app.Frame()) {
      ASSERT_TRUE(cat->GetSprite()) << "after " << frames.size() << " frames";
      frames.insert(cat->GetSprite()->Name());
      ASSERT_LT(Time::SinceStart() - start, 6.2);
    }
    EXPECT_GT(Time::SinceStart() - start, 5.9);
    EXPECT_EQ(frames.size(), 39u + 17 + 26);
    EXPECT_THAT(app.SceneNames(), ElementsAre("Home"));
    std::vector<std::string> sounds = app.TakeSounds();
    // Cuts off whatever Home plays afterwards. A list that is too short is filled with empty names
    // and fails the comparison.
    sounds.resize(8);
    EXPECT_THAT(sounds, ElementsAre("01_Cubes", "02_Meow", "02_LogoMusic", "03_Blink", "04_Leap", "05_KittenPeeks",
                                    "06_LogoBells", "ZUMI_Voice_8"));
  });
  phone.Launch([](Player& app) {
    app.WaitForScene("CompanySplash");
    // Too soon after the start to count; half a second later the same tap skips.
    app.TapAt(kAnywhere);
    app.Step(0.5);
    ASSERT_THAT(app.SceneNames(), ElementsAre("CompanySplash"));
    app.TapAt(kAnywhere);
    EXPECT_THAT(app.SceneNames(), ElementsAre("Home"));
    EXPECT_THAT(app.TakeSounds(), testing::Contains("ZUMI_Voice_8"));
  });
  phone.Launch([](Player& app) {
    int calls = 0;
    CompanySplashManager::OverrideNextSceneAction = [&] { ++calls; };
    app.Step(1);
    app.TapAt(kAnywhere);
    // Long enough for the splash to reach its own end after the tap, which must not call the
    // action a second time.
    app.Step(6);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(app.SceneNames(), ElementsAre("CompanySplash"));
  });
}

}  // namespace
}  // namespace zumi
