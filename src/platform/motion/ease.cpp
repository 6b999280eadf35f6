#include "platform/motion/ease.h"

#include "platform/core/maths.h"

namespace zumi {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
float Expo(float t) { return std::exp2(10 * (t - 1)); }
float Elastic(float t) { return Expo(t) * std::cos((t - 1) * 2 * kPi / 0.3f); }

float Back(float t) {
  constexpr float kOvershoot = 1.70158f;
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

/// A ball's fall played backwards: four arcs, each a quarter as high as the next.
float Bounce(float t) {
  const float x = (1 - t) * 2.75f;
  const auto arc = [x](float middle, float halfWidth) { return Quad(halfWidth) - Quad(x - middle); };
  return std::max({arc(0, 1), arc(1.5f, 0.5f), arc(2.25f, 0.25f), arc(2.625f, 0.125f)});
}

/// In the order of `Ease`, where each has its In, Out and InOut form.
constexpr float (*kCurves[])(float) = {Quad, Cubic, Sine, Expo, Back, Bounce, Elastic};

}  // namespace

float Eased(Ease ease, float t) {
  if (t >= 1) return 1;
  if (t <= 0 || ease == Ease::Step) return 0;
  if (ease == Ease::Linear) return t;

  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InQuad);
  const auto in = kCurves[index / 3];
  if (index % 3 == 0) return in(t);
  if (index % 3 == 1) return 1 - in(1 - t);
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace zumi
