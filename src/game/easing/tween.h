#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "game/easing/component_singleton.h"
#include "game/easing/easing_functions.h"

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
  /// For a float, a vector, a rotation or a colour, each eased part by part. The settings are copied.
  template <class T, class Setter>
  static TweenPtr Get(Setter valueSetter, T from, T to, const TweenSettings& settings,
                      std::function<void()> onComplete = {}) {
    static_assert(sizeof(T) % sizeof(float) == 0 && sizeof(T) <= sizeof(Parts));
    const TweenPtr tween = TakeFromPool(settings, std::move(onComplete));
    std::memcpy(tween->_from.data(), &from, sizeof(T));
    std::memcpy(tween->_to.data(), &to, sizeof(T));
    tween->_valueSetter = [valueSetter = std::move(valueSetter)](const Parts& parts) {
      T value;
      std::memcpy(static_cast<void*>(&value), parts.data(), sizeof(T));
      valueSetter(value);
    };
    return tween;
  }

  /// One that only takes time: it neither completes nor goes to the pool.
  static TweenPtr Delay(float seconds);
  /// Does nothing to a tween that is in the pool already.
  static void Release(const TweenPtr& tween);

  /// Takes the first step at once.
  RoutineHandle Play();
  RoutineHandle PlayFromStart();
  void Reset() { _restTime = _settings.animationLength; }
  void Stop() const { _animationRoutine.Stop(); }
  /// Leaves a tween that was never played alone.
  void StopAndRelease();
  void SwitchTargets() { std::swap(_from, _to); }

  bool IsPooled() const { return _pooled; }
  const RoutineHandle& AnimationRoutine() const { return _animationRoutine; }

 private:
  using Parts = std::array<float, 4>;

  static TweenPtr TakeFromPool(const TweenSettings& settings, std::function<void()> onComplete);
  static Routine Animate(TweenPtr tween);
  void Step(float seconds);

  Parts _from{}, _to{};
  TweenSettings _settings;
  EaseFunction _ease;
  std::function<void(const Parts&)> _valueSetter;
  std::function<void()> _onComplete;
  float _restTime = 0;
  RoutineHandle _animationRoutine;
  bool _wasPlayed = false;
  bool _pooled = false;
};

/// Hosts the running tweens.
class TweenManager : public Component, public ComponentSingleton<TweenManager> {
  DESCRIBE(TweenManager, Component)
};

}  // namespace zumi::Easing
