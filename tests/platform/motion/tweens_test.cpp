/*
 * Checks tweens by starting them on nodes, stepping the app by known times and comparing the
 * values reached on the way and at the end. Completions are counted, or made to fail the test
 * where they must not run. Together the tests fix what a tween starts from, when it takes over
 * from another on the same property, and what happens to its completion when a node goes away.
 * Several also check that no tween is left over.
 */
#include "platform/motion/tweens.h"

#include "platform/ui/canvas.h"
#include "support/harness.h"

namespace zumi {
namespace {

// Linear, so that values halfway can be worked out by proportion. The time stays at its default,
// which the expected values below take to be one second.
constexpr TweenOptions kSteady{.ease = Ease::Linear};

TEST(Tweens, EasesFollowTheirUsualCurves) {
  // Each row is an ease, a time and the part of the way covered. OutQuad at 0.5 is 1 - 0.5² =
  // 0.75, and InOutCubic at 0.75 is 1 - 4 · 0.25³ = 0.9375. The back and elastic curves leave the
  // range from 0 to 1, so results must not be clamped.
  const std::tuple<Ease, float, float> points[] = {
      {Ease::Step, 0.99f, 0},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InOutSine, 0.25f, 0.146f},
      {Ease::OutExpo, 0.2f, 0.75f},
      {Ease::InBack, 0.5f, -0.088f},
      {Ease::OutBack, 0.5f, 1.088f},
      {Ease::OutBounce, 0.5f, 0.766f},
      {Ease::OutBounce, 0.8f, 0.94f},
      {Ease::OutElastic, 0.15f, 1.354f},
      {Ease::InOutElastic, 1, 1},
  };
  for (const auto& [ease, t, part] : points) EXPECT_NEAR(Eased(ease, t), part, 0.001) << EnumName(ease);
}

TEST(Tweens, MoveInEachSpaceByTimeOrBySpeed) {
  RunEngine([](Player& app) {
    const Ref<Node> node = Build("{rect: {at: [100, 0], scale: 2}, children: [{rect: {anchor: right}}]}")->Child(0);
    // The same target in three spaces. In the world, (300, 40) is ((300 - 100) / 2, 40 / 2) =
    // (100, 20) for the child; anchored, the right anchor adds 50 to x.
    const std::pair<Space, Vec2> localEnds[] = {
        {Space::Local, {300, 40}}, {Space::Anchored, {350, 40}}, {Space::World, {100, 20}}};
    for (const auto& [space, end] : localEnds) {
      Tweens::MoveTo(node, {300, 40}, {.space = space});
      app.Step(1);
      EXPECT_THAT(node->LocalPosition(), IsNear(end.x, end.y));
    }

    int arrivals = 0;
    Tweens::MoveBy(node, {0, -600}, {.speed = 1200, .ease = Ease::Linear}).Then(node, [&] { ++arrivals; });
    app.Step(0.25);
    // 600 at 1200 a second takes half a second, so after a quarter y has gone 300 down from 20.
    EXPECT_THAT(node->LocalPosition(), IsNear(100, -280));
    EXPECT_EQ(arrivals, 0);
    app.Step(0.25);
    EXPECT_EQ(arrivals, 1);

    // No distance means no time at any speed. The tween must still complete, on the next frame.
    Tweens::MoveTo(node, node->LocalPosition(), {.speed = 1000}).Then(node, [&] { ++arrivals; });
    app.Frame();
    EXPECT_EQ(arrivals, 2) << "a way of no length";
    EXPECT_EQ(Tweens::Count(), 0u);
  });
}

TEST(Tweens, OneReplacesAnotherOnItsPropertyAndAxisWhenItStarts) {
  RunEngine([](Player& app) {
    const Ref<Node> node = Node::Create("Spoon");
    Tweens::MoveXTo(node, 100, kSteady).Then(node, [] { ADD_FAILURE() << "a replaced tween completed"; });
    Tweens::MoveYTo(node, 100, kSteady);
    // Takes over when its delay is up, not when it is made. By then x has reached 50, and from
    // there it goes to -100, while the tween on y runs on undisturbed.
    Tweens::MoveXTo(node, -100, {.time = 0.5f, .delay = 0.5f, .ease = Ease::Linear});
    Tweens::ScaleFrom(node, Vec2(0), {.time = 0.5f, .delay = 0.5f});
    // The starting value is set at once and held during the delay, so the node never shows at full
    // size first.
    EXPECT_EQ(node->LocalScale(), Vec2(0));

    app.Step(0.5);
    EXPECT_THAT(node->LocalPosition(), IsNear(50, 50));
    EXPECT_NEAR(node->LocalScale().x, 0, 0.001);
    app.Step(0.5);
    EXPECT_THAT(node->LocalPosition(), IsNear(-100, 100));
    EXPECT_EQ(node->LocalScale(), Vec2(1));
  });
}

TEST(Tweens, TurnsLoopsPunchesAndFades) {
  RunEngine([](Player& app) {
    const Ref<Node> node = Build("{rect: {rotation: 350}, Image: {}, CanvasGroup: {}}");
    Tweens::RotateTo(node, 10, kSteady);
    Tweens::ScaleBy(node, Vec2(3), {.time = 0.5f, .ease = Ease::Linear, .loop = Loop::PingPong});
    Tweens::FadeTo(node, 0, kSteady);
    app.Step(0.75);
    // From 350 to 10 is 20 degrees through zero, and three quarters of that is 15, which gives 5.
    EXPECT_NEAR(DeltaAngle(0, node->LocalRotation()), 5, 0.01) << "the shorter way round";
    // The scale reached 3 at 0.5 s, and at 0.75 s it is halfway back to 1.
    EXPECT_NEAR(node->LocalScale().x, 2, 0.01);
    EXPECT_NEAR(node->GetComponent<CanvasGroup>()->Alpha(), 0.25, 0.01);
    // The canvas group took the fade, so the image's own colour must be untouched.
    EXPECT_EQ(node->GetComponent<Graphic>()->GetColor().a, 1);

    Tweens::Stop(node);
    node->SetLocalRotation(0);
    // Each punch starts before the last has ended. It must swing around the rest rotation and not
    // around the turned one it finds, or the node would end up tilted.
    for (int i = 0; i < 3; ++i) {
      Tweens::PunchRotation(node, -10);
      app.Step(0.1);
      EXPECT_LT(node->LocalRotation(), -5);
    }
    app.Step(1);
    EXPECT_EQ(node->LocalRotation(), 0) << "interrupted punches leave no drift";
    EXPECT_NEAR(node->LocalScale().x, 2, 0.01);
  });
}

TEST(Tweens, ACompletionNeedsItsNodeAndItsOwnerAndMayDoAnything) {
  RunEngine([](Player& app) {
    const Ref<Node> doomed = Node::Create("Doomed"), node = Node::Create("Stays");
    Tweens::MoveBy(doomed, {1, 1}).Then(node, [] { ADD_FAILURE() << "completed without its node"; });
    Tweens::MoveBy(node, {1, 1}).Then(doomed, [] { ADD_FAILURE() << "completed without its owner"; });
    Tweens::RotateBy(node, 1).Then(node, [] { throw std::runtime_error("burnt"); });
    float value = 0;
    Tweens::ScaleTo(node, Vec2(2)).Then(node, [&] {
      // Starts many tweens from inside a completion, while the finished ones are still being dealt
      // with. They begin at about 1 s and need another, so they end within the 2.1 s stepped
      // below.
      for (int i = 0; i < 100; ++i) Tweens::Value(node, 0, 8, [&](float now) { value = now; });
    });
    // Halfway through the tweens, so both have started but neither has completed when the node
    // goes.
    doomed->Destroy(0.5);

    app.Step(2.1);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(Tweens::Count(), 0u);
    // The exception is kept as a fault and does not stop the completion of the scale tween, which
    // was started after it.
    EXPECT_THAT(app.TakeFaults(), testing::ElementsAre(testing::HasSubstr("burnt")));
  });
}

}  // namespace
}  // namespace zumi
