/*
 * Gives the rate-us controls their click, their pressed tint and their idle motion. A click is
 * logged and goes on to the parental gate, and the event from the rating window destroys the
 * control. The shared base tints whatever parts a subclass names, while each subclass starts its
 * own animation.
 */
#include "shell/rate_us/rate_us_controls.h"

#include "cloud/analytics/feature_events.h"
#include "platform/motion/rig.h"
#include "platform/motion/tweens.h"
#include "shell/rate_us/rate_app.h"
#include "shell/rate_us/rate_us.h"

namespace zumi {
namespace {

constexpr Color kPressedColor{0.92f, 0.9f, 0.94f};
constexpr TweenOptions kColorFade{.time = 0.1f, .ease = Ease::Linear};
constexpr TweenOptions kHalfBeat{.time = 0.5f, .ease = Ease::Linear};

}  // namespace

REGISTER_COMPONENT(RateUsControl)
REGISTER_COMPONENT(RateUsButton)
REGISTER_COMPONENT(RateUsWidget)

void RateUsControl::OnCreate() { RateUs::HideRateUsForeverHandler.Subscribe(this, &RateUsControl::HideRateUsButton); }

void RateUsControl::OnPointerClick(const PointerEvent&) {
  if (!TakesClick()) return;
  RateUsEventDataFactory::Create(RateUsEventType::WidgetClick);
  Utils::RateApp(true);
}

void RateUsControl::DoStateTransition(State state) {
  Selectable::OnStateChanged(state);
  const auto tint = [this](float pressedness) {
    _pressedness = pressedness;
    for (const Ref<Graphic>& part : Decorations()) part->SetTint(Lerp(Color::White(), kPressedColor, pressedness));
  };
  // Starts from the current value, so a finger lifted at 0.4 fades back from 0.4 without a jump to
  // full.
  Tweens::Value(GetNode(), _pressedness, state == State::Pressed ? 1 : 0, tint, kColorFade);
}

Routine RateUsButton::PlayAnimation() {
  const Ref<Node> heart = _heart->GetNode();
  co_await Seconds(1);
  // One round takes 3 seconds: 2 for the shine, then half a second each for the heart to grow and
  // shrink.
  while (true) {
    _shine->SetLocalPosition({-130, 20});
    Tweens::MoveTo(_shine, {130, 20}, {.time = 2});
    co_await Seconds(2);
    Tweens::ScaleTo(heart, Vec2(1.2f), kHalfBeat).Then(this, [heart] { Tweens::ScaleTo(heart, Vec2(1), kHalfBeat); });
    co_await Seconds(1);
  }
}

void RateUsWidget::OnStart() { _cat->Set("Button", true); }

}  // namespace zumi
