#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace zumi {

using Vec2 = glm::vec2;
using Vec2i = glm::ivec2;

inline float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }
inline float Radians(float degrees) { return degrees * (std::numbers::pi_v<float> / 180); }
inline float Degrees(float radians) { return radians * (180 / std::numbers::pi_v<float>); }

/// The shortest turn from one angle to another, in degrees from -180 to 180.
inline float DeltaAngle(float from, float to) { return std::remainder(to - from, 360.f); }

/// A colour with straight (not premultiplied) alpha, each part from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  /// From a number written as 0xRRGGBB.
  static constexpr Color FromHex(unsigned rgb) { return FromBytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
};

inline float Lerp(float from, float to, float t) { return from + (to - from) * t; }
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)}; }
inline Color Lerp(const Color& from, const Color& to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

/// An upright rectangle, by its corner with the lowest coordinates.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect Between(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return At({0.5f, 0.5f}); }
  /// The point at a fraction of the width and height, and its inverse.
  Vec2 At(Vec2 fraction) const { return {x + width * fraction.x, y + height * fraction.y}; }
  Vec2 FractionOf(Vec2 point) const {
    return {width != 0 ? (point.x - x) / width : 0, height != 0 ? (point.y - y) / height : 0};
  }

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  Rect Intersection(const Rect& o) const {
    const float left = std::max(x, o.x), bottom = std::max(y, o.y);
    return {left, bottom, std::max(0.f, std::min(x + width, o.x + o.width) - left),
            std::max(0.f, std::min(y + height, o.y + o.height) - bottom)};
  }
  bool operator==(const Rect&) const = default;
};

/// Distances from the four sides of a rectangle.
struct Edges {
  float left = 0, top = 0, right = 0, bottom = 0;

  bool operator==(const Edges&) const = default;
};

/// A 2D transform: (a, b) and (c, d) are where the x and y axes go, (x, y) is where the origin goes.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

  /// Scales, then turns anticlockwise, then moves.
  static Affine From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
    const float cos = std::cos(Radians(degrees)), sin = std::sin(Radians(degrees));
    return {cos * scale.x, sin * scale.x, -sin * scale.y, cos * scale.y, position.x, position.y};
  }

  Vec2 Point(Vec2 p) const { return {a * p.x + c * p.y + x, b * p.x + d * p.y + y}; }
  Vec2 Vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }

  /// The upright rectangle around a transformed one.
  Rect Bounds(const Rect& r) const {
    const float wx = a * r.width, wy = b * r.width, hx = c * r.height, hy = d * r.height;
    return {a * r.x + c * r.y + x + (wx < 0 ? wx : 0) + (hx < 0 ? hx : 0),
            b * r.x + d * r.y + y + (wy < 0 ? wy : 0) + (hy < 0 ? hy : 0), std::abs(wx) + std::abs(hx),
            std::abs(wy) + std::abs(hy)};
  }

  /// A transform that flattens the plane has no inverse; everything then maps to the origin.
  Affine Inverse() const {
    const float det = Determinant();
    if (std::abs(det) < 1e-20f) return {0, 0, 0, 0, 0, 0};
    return {d / det, -b / det, -c / det, a / det, (c * y - d * x) / det, (b * x - a * y) / det};
  }

  /// First `o`, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.x + c * o.y + x, b * o.x + d * o.y + y};
  }
};

}  // namespace zumi
