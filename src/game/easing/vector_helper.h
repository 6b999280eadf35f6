/*
 * Applies one ease function to every component of a value. EaseValue picks the overload at compile
 * time from the exact type, and a tween's setter calls it on each step. With a linear ease, (0,
 * 10) to (4, 20) at 0.5 gives (2, 15).
 */
#pragma once

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include "game/easing/easing_functions.h"
#include "platform/core/maths.h"

/// Eases a value that is made of floats, each of them by itself.
namespace zumi::Easing::VectorHelper {

inline Vec2 EaseVector2(const EaseFunction& ease, Vec2 from, Vec2 to, float t) {
  return {ease(from.x, to.x, t), ease(from.y, to.y, t)};
}

inline glm::vec3 EaseVector3(const EaseFunction& ease, glm::vec3 from, glm::vec3 to, float t) {
  // The vectors lose their z on the way into EaseVector2, so z is eased separately.
  return {EaseVector2(ease, from, to, t), ease(from.z, to.z, t)};
}

/// The result is not normalised.
inline glm::quat EaseQuaternion(const EaseFunction& ease, glm::quat from, glm::quat to, float t) {
  // The constructor of glm's quaternion takes w first.
  return {ease(from.w, to.w, t), ease(from.x, to.x, t), ease(from.y, to.y, t), ease(from.z, to.z, t)};
}

inline Color EaseColor(const EaseFunction& ease, Color from, Color to, float t) {
  return {ease(from.r, to.r, t), ease(from.g, to.g, t), ease(from.b, to.b, t), ease(from.a, to.a, t)};
}

/// Whichever of these suits the value.
template <class T>
T EaseValue(const EaseFunction& ease, T from, T to, float t) {
  if constexpr (std::is_same_v<T, Vec2>) {
    return EaseVector2(ease, from, to, t);
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    return EaseVector3(ease, from, to, t);
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    return EaseQuaternion(ease, from, to, t);
  } else if constexpr (std::is_same_v<T, Color>) {
    return EaseColor(ease, from, to, t);
  } else {
    // Any other type goes to the ease function as it is, so it must convert to and from what that
    // function takes.
    return ease(from, to, t);
  }
}

}  // namespace zumi::Easing::VectorHelper
