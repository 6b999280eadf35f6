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

/// Throws `std::out_of_range` for a value that is no member.
EaseFunction Function(EasingTypes type);
EaseFunction AnimationCurveFunction(AnimationCurve curve);

}  // namespace EasingFunctions
}  // namespace zumi::Easing
