/*
 * Turns an easing type into a curve between two values. The type's number picks a family and one
 * of three forms, of which only the In shape is stored and the others are mirrored from it. Keyed
 * curves take another path, through AnimationCurve and CustomCurve, but can be handed out as the
 * same function type.
 */
#include "game/easing/easing_functions.h"

#include <stdexcept>

#include "platform/core/maths.h"
#include "platform/motion/ease.h"

namespace zumi::Easing {
namespace {

using Shape = float (*)(float);

template <int Exponent>
float Power(float t) {
  return std::pow(t, Exponent);
}

template <Ease Kind>
float Standard(float t) {
  return Eased(Kind, t);
}

// Needs t within 0..1, since a larger one would put a negative number under the root.
float Circular(float t) { return 1 - std::sqrt(1 - t * t); }
// One swing takes 0.4 of the time, and the cosine is 1 at t = 1, so the swings end on the target.
float Elastic(float t) { return Eased(Ease::InExpo, t) * std::cos(Radians(360 * (t - 1) / 0.4f)); }
// Negative until t is about 0.72, then rises to exactly the difference of the factors, 1.
float WideBack(float t) { return t * t * (3.5949094f * t - 2.5949094f); }

/// The "In" form of each family, in the order of `EasingTypes`. The other two forms mirror it.
constexpr Shape kFamilies[] = {Power<2>,
                               Power<4>,
                               Power<5>,
                               Power<3>,
                               Standard<Ease::InExpo>,
                               Circular,
                               Standard<Ease::InSine>,
                               Elastic,
                               Standard<Ease::InBounce>,
                               Standard<Ease::InBack>};

float Covered(EasingTypes type, float t) {
  // Returning early also keeps Linear from producing the index -1 below.
  if (type == EasingTypes::Linear || t == 0 || t == 1) return t;
  const int index = static_cast<int>(type) - 1;
  // CubicOut is number 11, so its index is 10: 10 / 3 = 3 picks the third power, and the remainder
  // 1 the Out form.
  const Shape in = type == EasingTypes::BackInOut ? WideBack : kFamilies[index / 3];
  if (index % 3 == 0) return in(t);
  if (index % 3 == 1) return 1 - in(1 - t);
  // QuadraticInOut gives 0.5 * 0.5 / 2 = 0.125 at t = 0.25, and 1 - 0.125 = 0.875 at t = 0.75.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // Finds the first key strictly later than the time, so the span below is above zero even when
  // two keys share a time.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;

  const Key &a = next[-1], &b = *next;
  const float span = b.time - a.time, t = (time - a.time) / span;
  // The slope term vanishes at both keys, so the line meets their values exactly. The default keys
  // give 0.0625 * 2.5 = 0.15625 at a quarter of the time.
  return Lerp(a.value, b.value, t * t * (3 - 2 * t)) + span * t * (1 - t) * (a.slope * (1 - t) - b.slope * t);
}

float EasingFunctions::Curve::operator()(float from, float to, float t) const {
  return std::lerp(from, to, Covered(type, Clamp01(t)));
}

EaseFunction EasingFunctions::Function(EasingTypes type) {
  // A value outside the enum has no name, and would index past the families.
  if (EnumName(type).empty()) throw std::out_of_range("there is no such easing type");
  return Curve{type};
}

float EasingFunctions::CustomCurve(float from, float to, float t, const AnimationCurve& curve) {
  return from + Difference(from, to) * curve.Evaluate(Clamp01(t));
}

EaseFunction EasingFunctions::AnimationCurveFunction(AnimationCurve curve) {
  return [curve = std::move(curve)](float from, float to, float t) { return CustomCurve(from, to, t, curve); };
}

}  // namespace zumi::Easing
