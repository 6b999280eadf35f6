/*
 * Checks the easing formulas as plain functions first, and then the tweens that apply them over
 * time inside a running engine. A tween passes its values to a setter and calls back on
 * completion, so the cases watch captured variables. They also pin down when a tween goes back to
 * the pool and when it may be handed out again.
 */
#include "game/easing/scheduler.h"
#include "support/harness.h"

namespace zumi::Easing {
namespace {

TEST(EasingFunctions, FollowTheirFormulasAndEndExactly) {
  struct Case {
    EasingTypes type;
    float t, covered;
  };
  using enum EasingTypes;
  for (const auto& [type, t, covered] : std::vector<Case>{{Linear, 0.3f, 0.3f},
                                                          {QuadraticOut, 0.25f, 0.4375f},
                                                          {QuarticIn, 0.5f, 0.0625f},
                                                          {QuinticOut, 0.5f, 0.96875f},
                                                          {CubicInOut, 0.75f, 0.9375f},
                                                          {ExponentialIn, 0.9f, 0.5f},
                                                          {CircularOut, 0.4f, 0.8f},
                                                          {SinusoidalInOut, 1 / 3.f, 0.25f},
                                                          {ElasticOut, 0.2f, 1.25f},
                                                          {ElasticInOut, 0.4f, -0.125f},
                                                          {BounceOut, 0.5f, 0.765625f},
                                                          {BackIn, 0.5f, -0.0876975f},
                                                          {BackInOut, 0.25f, -0.0996818f}}) {
    const EaseFunction ease = EasingFunctions::Function(type);
    SCOPED_TRACE(EnumName(type));
    // The covered share is applied to the way from 10 to 20: QuadraticOut at 0.25 gives 1 - 0.75 *
    // 0.75 = 0.4375, hence 14.375. Elastic and back curves may leave the range, as 1.25 gives
    // 22.5.
    EXPECT_NEAR(ease(10, 20, t), 10 + 10 * covered, 1e-4);
    EXPECT_EQ(ease(0.1f, 0.7f, -1), 0.1f);
    // Compared exactly, because start + (end - start) can miss the end by a rounding error. Times
    // outside 0 to 1 are held at the ends.
    EXPECT_EQ(ease(0.1f, 0.7f, 2), 0.7f);
  }
  EXPECT_EQ(VectorHelper::EaseValue(EasingFunctions::QuadraticIn, Color::Clear(), Color{1, 2, 3, 4}, 0.5f),
            (Color{0.25f, 0.5f, 0.75f, 1}));
  // Quaternions are eased component by component, without being normalised.
  EXPECT_EQ(VectorHelper::EaseValue(EasingFunctions::Linear, glm::quat(0, 0, 0, 0), glm::quat(2, 4, 6, 8), 0.5f),
            glm::quat(1, 2, 3, 4));
  EXPECT_THROW(EasingFunctions::Function(static_cast<EasingTypes>(31)), std::out_of_range);
  // A curve without keys falls back to 3t² - 2t³: at 0.25 that is 0.15625, and 32 times that is 5.
  EXPECT_FLOAT_EQ(EasingFunctions::AnimationCurveFunction({})(0, 32, 0.25f), 5);
  // Both slopes equal the rise of 1 over 0.5, so the curve is a straight line and covers 0.2 at
  // 0.1.
  EXPECT_FLOAT_EQ(EasingFunctions::AnimationCurveFunction({{{0, 0, 2}, {0.5f, 1, 2}}})(0, 10, 0.1f), 2);
}

TEST(EasingTween, StepsAtOnceLandsExactlyAndIsPooledOnlyOnce) {
  RunEngine([](Player& app) {
    app.Frame();
    float value = 0;
    int completions = 0;
    const auto make = [&] { return Tween::Get([&](float v) { value = v; }, 0.f, 10.f, {}, [&] { ++completions; }); };
    const TweenPtr tween = make();
    tween->Play();
    // Play takes the first step itself; no frame has run since the call.
    EXPECT_NEAR(value, 0.33, 0.01);
    app.WaitUntil([&] { return completions > 0; }, "the end", 1.05);
    EXPECT_EQ(value, 10);

    Tween::Release(tween);
    // The second release must not add a second entry, or two later callers would share one tween.
    EXPECT_EQ(make(), tween);
    EXPECT_NE(make(), tween);
  });
}

TEST(EasingTween, PingPongsUntilStoppedAndIsReplacedWithoutCompleting) {
  RunEngine([](Player& app) {
    Vec2 value(0);
    int passes = 0;
    const auto set = [&](Vec2 v) { value = v; };
    const TweenPtr swing =
        Tween::Get(set, Vec2(0), Vec2(100, -100),
                   {.easing = EasingTypes::Linear, .animationRepeat = TweenRepeat::PingPong}, [&] { ++passes; });
    UniqueRoutine only;
    swing->Play();
    only.ReplaceOrStartTween(swing);
    app.Step(1.75);
    // One second out and three quarters of the way back leave 25 of the 100.
    EXPECT_NEAR(value.y, -25, 5);

    const TweenPtr last = Tween::Get(set, value, Vec2(7), {});
    last->Play();
    only.ReplaceOrStartTween(last);
    EXPECT_TRUE(swing->IsPooled());
    app.Step(2);
    EXPECT_EQ(value, Vec2(7));
    // The one pass is the way out; being replaced on the way back must not count as another.
    EXPECT_EQ(passes, 1);
  });
}

}  // namespace
}  // namespace zumi::Easing
