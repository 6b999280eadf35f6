/*
 * Plays a sample scene on a simulated phone by pointer alone, and judges it by node positions,
 * sounds and pixels read back from the screen. The component follows the drag until its first
 * contact, then switches itself off, plays its sound and leaves the rest of the movement to a
 * tween. Screens captured before and after a tap are compared to show that something was drawn.
 */
#include "platform/engine.h"
#include "platform/media/audio_source.h"
#include "platform/media/texture.h"
#include "platform/motion/collider.h"
#include "platform/motion/tweens.h"
#include "platform/ui/pointer.h"
#include "support/harness.h"

namespace zumi {
namespace {

/// Follows a drag until it meets a collider, then glides on top of it.
class SampleTopping : public Component, public DragHandler, public ContactHandler {
  void OnDrag(const PointerEvent& event) override { GetNode().SetWorldPosition(event.position); }

  void OnContactEnter(Collider& cake) override {
    // The drag goes on to the cake's centre after the first contact, so the component steps out of
    // it before the tween takes over the position.
    SetEnabled(false);
    _sound->Play();
    // The target is in the cake's local coordinates, so both nodes need the same parent space.
    Tweens::MoveTo(GetNode(), cake.GetNode().LocalPosition() + Vec2(0, 460), {.time = 0.5f, .ease = Ease::OutBack});
  }

  Ref<AudioSource> _sound;

  DESCRIBE(SampleTopping, Component, _sound)
};

REGISTER_COMPONENT(SampleTopping)

TEST(Sample, PlaysByPointerAndShowsOnScreen) {
  TestPhone phone;
  phone.options.firstScene = "Sample";
  phone.Launch([](Player& app) {
    app.Drag(CenterOf(app.Get("Frosting")), CenterOf(app.Get("Cake")));
    app.Drag({1000, 1230}, {100, 1230});
    // Two seconds outlast the half-second glide, so the positions below are those at rest.
    app.Step(2);
    EXPECT_THAT(app.Get("Frosting").LocalPosition(), IsNear(260, -100));
    EXPECT_THAT(app.TakeSounds(), testing::ElementsAre("tone"));
    EXPECT_GT(Audio::TakePeak(), 0.05);
    EXPECT_NEAR(app.Get("LastCup").WorldBounds().Max().x, 990, 1);

    const auto before = Engine::CaptureScreen()->ReadPixels();
    EXPECT_EQ(before->size, Vec2i(1080, 1920));
    EXPECT_EQ(before->At(1040, 690), Color::FromHex(0x2A2350)) << "the list is cut off at its mask";
    EXPECT_GT(before->At(800, 1100).r, 0.9) << "the frosting is pink";

    app.Tap("Go");
    app.Step(1);
    const auto after = Engine::CaptureScreen()->ReadPixels();
    int changed = 0;
    // Looks at every fourth pixel both ways, 150 rows of 145, so about one sample in a hundred has
    // to differ.
    for (int y = 860; y < 1460; y += 4) {
      for (int x = 500; x < 1080; x += 4) changed += after->At(x, y) != before->At(x, y);
    }
    EXPECT_GT(changed, 200) << "sparkles fly";
  });
}

// For a person at a desktop: --gtest_also_run_disabled_tests --gtest_filter=*InAWindow
TEST(Sample, DISABLED_InAWindow) {
  const ScratchFolder folder;
  UseFixtures();
  EXPECT_EQ(PlayInWindow({.device = folder.Path(), .firstScene = "Sample"}), 0);
}

}  // namespace
}  // namespace zumi
