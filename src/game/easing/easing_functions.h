#pragma once

#include <functional>
#include <vector>

#include "platform/core/describe.h"

namespace zumi::Easing {

// clang-format off
enum class EasingTypes {
  Linear,
  QuadraticIn, QuadraticOut, QuadraticInOut,
  QuarticIn, QuarticOut, QuarticInOut,
  QuinticIn, QuinticOut, QuinticInOut,
  CubicIn, CubicOut, CubicInOut,
  ExponentialIn, ExponentialOut, ExponentialInOut,
  CircularIn, CircularOut, CircularInOut,
  SinusoidalIn, SinusoidalOut, SinusoidalInOut,
  ElasticIn, ElasticOut, ElasticInOut,
  BounceIn, BounceOut, BounceInOut,
  BackIn, BackOut, BackInOut,
};
DESCRIBE_ENUM(EasingTypes, Linear, QuadraticIn, QuadraticOut, QuadraticInOut, QuarticIn, QuarticOut, QuarticInOut,
              QuinticIn, QuinticOut, QuinticInOut, CubicIn, CubicOut, CubicInOut, ExponentialIn, ExponentialOut,
              ExponentialInOut, CircularIn, CircularOut, CircularInOut, SinusoidalIn, SinusoidalOut, SinusoidalInOut,
              ElasticIn, ElasticOut, ElasticInOut, BounceIn, BounceOut, BounceInOut, BackIn, BackOut, BackInOut)
// clang-format on

/// A smooth line through keys that are sorted by time.
struct AnimationCurve {
  struct Key {
    float time = 0, value = 0, slope = 0;

    DESCRIBE_RECORD(Key, (), time, value, slope)
  };

  float Evaluate(float time) const;

  std::vector<Key> keys{{0, 0}, {1, 1}};

  DESCRIBE_RECORD(AnimationCurve, (), keys)
};

/// The value on the way between two others after the part `t` of the time, which is clamped to 0..1.
using EaseFunction = std::function<float(float from, float to, float t)>;

namespace EasingFunctions {

/// One curve, called as an `EaseFunction` is.
struct Curve {
  float operator()(float from, float to, float t) const;

  EasingTypes type;
};

#define EASING_FAMILY(Name)                                                                         \
  constexpr Curve Name##In{EasingTypes::Name##In}, Name##Out{EasingTypes::Name##Out}, Name##InOut { \
    EasingTypes::Name##InOut                                                                        \
  }

constexpr Curve Linear{EasingTypes::Linear};
EASING_FAMILY(Quadratic);
EASING_FAMILY(Quartic);
EASING_FAMILY(Quintic);
EASING_FAMILY(Cubic);
EASING_FAMILY(Exponential);
EASING_FAMILY(Circular);
EASING_FAMILY(Sinusoidal);
EASING_FAMILY(Elastic);
EASING_FAMILY(Bounce);
EASING_FAMILY(Back);

#undef EASING_FAMILY

constexpr float Difference(float a, float b) { return b - a; }
/// Throws `std::out_of_range` for a value that is no member.
EaseFunction Function(EasingTypes type);
float CustomCurve(float from, float to, float t, const AnimationCurve& curve);
EaseFunction AnimationCurveFunction(AnimationCurve curve);

}  // namespace EasingFunctions
}  // namespace zumi::Easing
