/*
 * Animates a pop-up's frame together with its mascot. Both are first fitted to the screen class
 * from a table. The frame then springs between nothing and its fitted size, while the cat plays
 * its entrance, an idle loop and its exit. During a spring a flag is set and a cover lies over the
 * controls. `Init` has to come before the first opening, because it stores the size to spring to.
 */
#include "shell/windows/window_with_cat.h"

#include <map>

#include <fmt/format.h>

#include "platform/core/fault.h"
#include "platform/motion/rig.h"
#include "platform/motion/tweens.h"
#include "platform/ui/pointer.h"
#include "shell/utils/screen.h"

namespace zumi {
namespace {

constexpr float kPopSeconds = 0.5f;
constexpr float kSecondsBetweenMovements = 5;

struct Fit {
  float scale;
  Vec2 position;
};
/// On a screen class that is left out, a node stays as its template has it.
using Fits = std::map<ScreenType, Fit>;

// Wide is left out, so on such a screen the frame keeps the scale and place of its template.
const Fits kFrameFits = {
    {ScreenType::VeryTall, {1, {0, 307}}},
    {ScreenType::Tall, {0.97f, {0, 403}}},
    {ScreenType::PortraitTablet, {0.805f, {0, 262}}},
    {ScreenType::LandscapeTablet, {0.7650936f, {0, 131}}},
};

const Fits kCatFits = {
    {ScreenType::VeryTall, {1, {-106, -334}}},
    {ScreenType::Tall, {1, {-106, -334}}},
    {ScreenType::PortraitTablet, {0.82871f, {-72, -298}}},
    {ScreenType::LandscapeTablet, {0.516f, {-520, -179}}},
    {ScreenType::Wide, {0.571f, {-657, -254}}},
};

void ApplyFit(Node& node, const Fits& fits) {
  const auto found = fits.find(Utils::GetScreenType());
  if (found == fits.end()) return;
  node.SetLocalScale(Vec2(found->second.scale));
  node.SetAnchoredPosition(found->second.position);
}

}  // namespace

REGISTER_COMPONENT(BottomCat)
REGISTER_COMPONENT(WindowWithCat)

void BottomCat::OnStart() {
  if (_fitToScreen) FitToScreen();
}

void BottomCat::FitToScreen() { ApplyFit(GetNode(), kCatFits); }

std::string BottomCat::GetAnimationName(const std::string& base) const {
  return fmt::format("{}_{}", base, EnumName(_type));
}

void BottomCat::Show() {
  // The idle routine sets animations on a timer, so left running it would cut into the entrance.
  _idling.Stop();
  _skeletonGraphic->Set(GetAnimationName("Enter")).Then(this, [this] { _idling = Start(PlayCatIdleAnimation()); });
}

void BottomCat::Hide() {
  _idling.Stop();
  _skeletonGraphic->Set(GetAnimationName("Exit"));
}

Routine BottomCat::PlayCatIdleAnimation() {
  const std::string idle = GetAnimationName("Idle");
  // This mood plays its cheer once and settles into idle, with no movements in between, so the
  // routine can end here.
  if (_type == Type::Hurray) {
    _skeletonGraphic->Set("Hurray").Queue(idle, true);
    co_return;
  }
  while (true) {
    // Each round starts the chain anew; the last idle fills the time until the 5 s are over.
    _skeletonGraphic->Set(idle).Queue(GetAnimationName("Movement")).Queue(idle, true);
    co_await Seconds(kSecondsBetweenMovements);
  }
}

void WindowWithCat::Init() {
  if (_fitToScreen) FitToScreen();
  // Read after the fit and before any opening sets the scale to 0. On a Tall screen with fitting
  // on, the frame thus springs to 0.97.
  _startScale = _window->LocalScale();
}

void WindowWithCat::FitToScreen() { ApplyFit(*_window, kFrameFits); }

void WindowWithCat::PlayOpenAnimation() {
  SetTweenInProgress(true);
  _window->SetLocalScale(Vec2(0));
  Tweens::ScaleTo(_window, _startScale, {.time = kPopSeconds, .ease = Ease::OutBack}).Then(this, [this] {
    SetTweenInProgress(false);
  });
  _bottomCat->Show();
}

void WindowWithCat::PlayCloseAnimation(std::function<void()> onFinish) {
  SetTweenInProgress(true);
  Tweens::ScaleTo(_window, Vec2(0), {.time = kPopSeconds, .ease = Ease::InBack}).Then(this, [this, onFinish] {
    // Runs while the flag is still set, so the owner can see the tween as in progress until its
    // callback has returned.
    if (onFinish) Guarded("a pop-up's closing", onFinish);
    SetTweenInProgress(false);
  });
  _bottomCat->Hide();
}

void WindowWithCat::SetTweenInProgress(bool inProgress) {
  _isTweenInProgress = inProgress;
  // Its buttons would otherwise take a press begun while the frame sprang in, and answer it once it stood still.
  if (_springCover) _springCover->Destroy();
  // The previous cover is gone by now, so a closing that begins during the opening still leaves
  // just one.
  _springCover = inProgress ? Pointer::Cover(GetNode()) : nullptr;
}

}  // namespace zumi
