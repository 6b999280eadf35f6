/*
 * Runs value tweens as routines and recycles the tween objects. Play hands a tween to the manager,
 * whose Animate routine steps it by the frame time, calls its callback after each pass and then
 * either prepares another pass or releases the tween. The pool is shared by the whole program, and
 * the _pooled flag keeps a tween from entering it twice.
 */
#include "game/easing/tween.h"

#include "platform/core/clock.h"

namespace zumi::Easing {
namespace {

std::vector<TweenPtr> pool;

}  // namespace

REGISTER_COMPONENT(TweenManager)

TweenPtr Tween::TakeFromPool() {
  if (pool.empty()) return std::make_shared<Tween>();
  // A reused tween is overwritten with a default one, so no callback, flag or routine handle of
  // its last use survives.
  const TweenPtr tween = std::move(pool.back());
  pool.pop_back();
  *tween = {};
  return tween;
}

TweenPtr Tween::Delay(float seconds) {
  const TweenPtr tween = TakeFromPool();
  tween->_originalTime = seconds;
  return tween;
}

void Tween::Release(const TweenPtr& tween) {
  if (!std::exchange(tween->_pooled, true)) pool.push_back(tween);
}

std::function<float()> Tween::TimeFunction(bool unscaled) {
  if (!unscaled) return Time::Delta;
  // Starting one frame back makes the first call cover the current frame: at 10.0 s with a delta
  // of 0.02 s, last is 9.98 and the call gives 0.02.
  return [last = Clock::SecondsSinceStart() - Time::Delta()]() mutable {
    const double now = Clock::SecondsSinceStart();
    return static_cast<float>(now - std::exchange(last, now));
  };
}

void Tween::SetAnimationParameters(const TweenSettings& settings, std::function<void()> onComplete) {
  _easeFunctionDelegate = settings.useCustomCurve ? EasingFunctions::AnimationCurveFunction(settings.animationCurve)
                                                  : EasingFunctions::Function(settings.easing);
  _restTime = _originalTime = settings.animationLength;
  _repeat = settings.animationRepeat;
  _isUnscaled = settings.unscaledTime;
  OnComplete = std::move(onComplete);
}

RoutineHandle Tween::Play() { return TweenManager::instance().PlayTween(shared_from_this()); }

RoutineHandle Tween::PlayFromStart() {
  Reset();
  return Play();
}

void Tween::StopAndRelease() {
  if (!_wasPlayed) return;
  // Stopped first, so that the old routine cannot step the tween once it is handed out again.
  Stop();
  Release(shared_from_this());
}

void Tween::Step(float seconds) {
  _restTime -= seconds;
  // With a length of 1 and 0.75 left, progress is 0.25. The last step gives exactly 1, and a
  // length of zero is never divided by.
  _setValueAt(*this, _restTime > 0 ? 1 - _restTime / _originalTime : 1);
}

RoutineHandle TweenManager::PlayTween(const TweenPtr& tween) {
  StopTween(tween->_animationRoutine);
  tween->_wasPlayed = true;
  return tween->_animationRoutine = Start(Animate(tween));
}

Routine TweenManager::Animate(TweenPtr tween) {
  if (!tween->_setValueAt) {
    co_await Seconds(tween->_originalTime);
    co_return;
  }

  const std::function<float()> frameTime = Tween::TimeFunction(tween->_isUnscaled);
  do {
    do {
      tween->Step(frameTime());
      co_await EndOfFrame();
    } while (tween->_restTime > 0);

    // Copied, because the callback may release this tween and have it handed out again.
    const RoutineHandle run = tween->_animationRoutine;
    if (const std::function<void()> onComplete = tween->OnComplete) onComplete();
    // A callback that stopped or replayed the tween has ended this run, which must then neither
    // repeat nor release it.
    if (!run.IsRunning()) co_return;
  } while (CheckRepeat(*tween));
  Tween::Release(tween);
}

bool TweenManager::CheckRepeat(Tween& tween) {
  if (tween._repeat == TweenRepeat::Once) return false;
  if (tween._repeat == TweenRepeat::PingPong) tween.SwitchTargets();
  // Refills the time in full, so what the last step overshot is not carried into the next pass.
  tween.Reset();
  return true;
}

}  // namespace zumi::Easing
