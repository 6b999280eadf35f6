/*
 * Plays the snapshot layout's entrance as a chain. Animate hides the elements and starts the flash
 * and the photo's tweens together, the end of the photo's move starts PopIn, and a timer set there
 * calls onFinish. The end-of-session cards are kept from showing until PopIn begins, about one
 * second in.
 */
#include "game/snapshot/snapshot_animator.h"

#include "platform/motion/tweens.h"
#include "platform/ui/graphic.h"
#include "promotions/end_session/end_session_cards_controller.h"
#include "shell/utils/timers.h"

namespace zumi {
namespace {

constexpr TweenOptions kSettle{.time = 0.5f, .delay = 0.5f, .ease = Ease::InOutSine};
constexpr float kStartZoom = 1.2f;
constexpr float kSecondsBetweenPops = 0.3f;

void AnimatePop(Ref<Node> element, float delay) {
  element->SetActive(true);
  Tweens::ScaleFrom(element, Vec2(0), {.delay = delay});
}

}  // namespace

REGISTER_COMPONENT(SnapshotAnimatorBase)
REGISTER_COMPONENT(SnapshotAnimator)

void SnapshotAnimator::Animate(std::function<void()> onFinish) {
  EndSessionCardsController::AllowVisible = false;
  std::vector<Ref<Node>> elements{_playNextHeadline};
  elements.insert(elements.end(), _playnextButtons.begin(), _playnextButtons.end());
  // PopIn activates whatever is listed, so a widget that was switched off beforehand must stay out
  // of the list.
  if (_rateusWidget->IsActiveSelf()) elements.push_back(_rateusWidget);
  elements.insert(elements.end(), {_screenshotButton, _homeButton});
  for (const Ref<Node>& element : elements) element->SetActive(false);

  Start(FlashWhiteCover());
  Tweens::ScaleFrom(_screenshot, _screenshot->LocalScale() * kStartZoom, kSettle);
  Tweens::MoveFrom(_screenshot, Vec2(0), kSettle).Then(this, [=, this] { PopIn(elements, onFinish); });
}

Routine SnapshotAnimator::FlashWhiteCover() {
  _whiteCover->GetComponent<Graphic>()->SetColor(Color::White());
  _whiteCover->SetActive(true);
  Tweens::FadeTo(_whiteCover, 0, {.time = 0.5f});
  co_await Seconds(0.1);
  co_await NextFrame();
  _whiteCover->SetActive(false);
}

void SnapshotAnimator::PopIn(const std::vector<Ref<Node>>& elements, std::function<void()> onFinish) {
  EndSessionCardsController::AllowVisible = true;
  float delay = 0;
  for (const Ref<Node>& element : elements) {
    // A node that has become null since the list was made is skipped, but its slot in the rhythm
    // remains.
    if (element) AnimatePop(element, delay);
    delay += kSecondsBetweenPops;
  }
  // One interval after the last pop: five elements start at 0, 0.3, 0.6, 0.9 and 1.2 s, and
  // onFinish follows at 1.5 s.
  Utils::SetTimer(this, delay, std::move(onFinish));
}

}  // namespace zumi
