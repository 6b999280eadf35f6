#include "game/easing/tween.h"

#include "platform/core/clock.h"

namespace zumi::Easing {
namespace {

std::vector<TweenPtr> pool;

}  // namespace

REGISTER_COMPONENT(TweenManager)

TweenPtr Tween::TakeFromPool(const TweenSettings& settings, std::function<void()> onComplete) {
  if (pool.empty()) pool.push_back(std::make_shared<Tween>());
  const TweenPtr tween = std::move(pool.back());
  pool.pop_back();

  *tween = {};
  tween->_settings = settings;
  tween->_ease = settings.useCustomCurve ? EasingFunctions::AnimationCurveFunction(settings.animationCurve)
                                         : EasingFunctions::Function(settings.easing);
  tween->_onComplete = std::move(onComplete);
  tween->Reset();
  return tween;
}

TweenPtr Tween::Delay(float seconds) { return TakeFromPool({.animationLength = seconds}, {}); }

void Tween::Release(const TweenPtr& tween) {
  if (!std::exchange(tween->_pooled, true)) pool.push_back(tween);
}

RoutineHandle Tween::Play() {
  Stop();
  _wasPlayed = true;
  return _animationRoutine = TweenManager::Instance().Start(Animate(shared_from_this()));
}

RoutineHandle Tween::PlayFromStart() {
  Reset();
  return Play();
}

void Tween::StopAndRelease() {
  if (!_wasPlayed) return;
  Stop();
  Release(shared_from_this());
}

Routine Tween::Animate(TweenPtr tween) {
  const TweenSettings& settings = tween->_settings;
  if (!tween->_valueSetter) {
    co_await Seconds(settings.animationLength);
    co_return;
  }

  double lastStep = Clock::SecondsSinceStart() - Time::Delta();
  while (true) {
    do {
      const double now = Clock::SecondsSinceStart();
      tween->Step(settings.unscaledTime ? now - std::exchange(lastStep, now) : Time::Delta());
      co_await EndOfFrame();
    } while (tween->_restTime > 0);

    // Copied, because the callback may release this tween and have it handed out again.
    const RoutineHandle run = tween->_animationRoutine;
    if (const std::function<void()> onComplete = tween->_onComplete) onComplete();
    if (!run.IsRunning()) co_return;
    if (settings.animationRepeat == TweenRepeat::Once) break;
    if (settings.animationRepeat == TweenRepeat::PingPong) tween->SwitchTargets();
    tween->Reset();
  }
  Release(tween);
}

void Tween::Step(float seconds) {
  _restTime -= seconds;
  const float progress = _restTime > 0 ? 1 - _restTime / _settings.animationLength : 1;
  Parts value;
  for (std::size_t i = 0; i < value.size(); ++i) value[i] = _ease(_from[i], _to[i], progress);
  _valueSetter(value);
}

}  // namespace zumi::Easing
