#pragma once

#include <functional>
#include <memory>

#include "game/easing/component_singleton.h"
#include "game/easing/vector_helper.h"

/// The tweens of the snapping list: any value made of floats, along any curve, stepped after each frame is drawn.
namespace zumi::Easing {

enum class TweenRepeat { Once, PingPong, Loop };
DESCRIBE_ENUM(TweenRepeat, Once, PingPong, Loop)

struct TweenSettings {
  bool eased = true;
  bool useCustomCurve = false;
  EasingTypes easing = EasingTypes::QuadraticOut;
  AnimationCurve animationCurve;
  float animationLength = 1;
  bool unscaledTime = false;  ///< Real time, which passes in full during a long frame or a pause.
  TweenRepeat animationRepeat = TweenRepeat::Once;

  DESCRIBE_RECORD(TweenSettings, (), eased, useCustomCurve, easing, animationCurve, animationLength, unscaledTime,
                  animationRepeat)
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

/// One value on its way to another. A tween that has run once goes back to a pool, and its holder must let go of it.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  /// For a float, a vector, a rotation or a colour.
  template <class T, class Setter>
  static TweenPtr Get(Setter valueSetter, T from, T to, const TweenSettings& settings,
                      std::function<void()> onComplete = {}) {
    const TweenPtr tween = TakeFromPool();
    tween->SetAnimationParameters(settings, std::move(onComplete));
    tween->_setValueAt = [=](const Tween& self, float progress) {
      valueSetter(VectorHelper::EaseValue(self._easeFunctionDelegate, self._isSwitched ? to : from,
                                          self._isSwitched ? from : to, progress));
    };
    return tween;
  }
  /// One that only takes time: it neither completes nor goes to the pool.
  static TweenPtr Delay(float seconds);
  /// Does nothing to a tween that is in the pool already.
  static void Release(const TweenPtr& tween);
  /// A source of the time that each frame takes, from this frame on.
  static std::function<float()> TimeFunction(bool unscaled);

  /// The settings are copied.
  void SetAnimationParameters(const TweenSettings& settings, std::function<void()> onComplete);
  /// Takes the first step at once.
  RoutineHandle Play();
  RoutineHandle PlayFromStart();
  void Reset() { _restTime = _originalTime; }
  void Stop() const { _animationRoutine.Stop(); }
  /// Leaves a tween that was never played alone.
  void StopAndRelease();
  void SwitchTargets() { _isSwitched = !_isSwitched; }

  bool IsPooled() const { return _pooled; }
  const RoutineHandle& AnimationRoutine() const { return _animationRoutine; }

  /// Called at the end of every pass.
  std::function<void()> OnComplete;

 private:
  friend class TweenManager;

  static TweenPtr TakeFromPool();
  void Step(float seconds);

  std::function<void(const Tween&, float progress)> _setValueAt;  ///< Empty for a delay.
  EaseFunction _easeFunctionDelegate;
  TweenRepeat _repeat = TweenRepeat::Once;
  bool _isUnscaled = false;
  float _originalTime = 0;
  float _restTime = 0;
  bool _isSwitched = false;
  RoutineHandle _animationRoutine;
  bool _wasPlayed = false;
  bool _pooled = false;
};

/// Runs the tweens of a scene.
class TweenManager : public Component, public ComponentSingleton<TweenManager> {
 public:
  RoutineHandle PlayTween(const TweenPtr& tween);
  void StopTween(const RoutineHandle& animationRoutine) { animationRoutine.Stop(); }
  void StopAndReleaseTween(const TweenPtr& tween) { tween->StopAndRelease(); }

 private:
  static Routine Animate(TweenPtr tween);
  /// Readies the next pass, if there is to be one.
  static bool CheckRepeat(Tween& tween);

  DESCRIBE(TweenManager, Component)
};

}  // namespace zumi::Easing
