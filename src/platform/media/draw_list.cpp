/*
 * Collects a frame as vertices in world space, four to a quadrilateral, and groups them into
 * batches. Both kinds of quadrilateral pass through Shows, which drops what cannot be seen, and
 * then Append, which extends the last batch or opens another. Reset comes first in each frame, as
 * it sets the clip and the pixel scale that the rest depend on.
 */
#include "platform/media/draw_list.h"

#include <cstring>

#include "platform/device/screen.h"

namespace zumi {
namespace {

constexpr int kStepsPerCorner = 10;

std::uint32_t Byte(float part) { return part <= 0 ? 0 : part >= 1 ? 255 : static_cast<int>(part * 255 + 0.5f); }

// Half-transparent orange (1, 0.5, 0, 0.5) becomes the bytes 128, 64, 0, 128.
std::uint32_t Premultiplied(const Color& color) {
  const float alpha = color.a < 1 ? color.a : 1;
  return Byte(color.r * alpha) | Byte(color.g * alpha) << 8 | Byte(color.b * alpha) << 16 | Byte(alpha) << 24;
}

}  // namespace

void DrawList::Reset(float pixelScale) {
  _pixelScale = pixelScale;
  _clip = Screen::Bounds();
  _vertices.clear();
  _batches.clear();
}

void DrawList::SetClip(const Rect& world) { _clip = world.Intersection(Screen::Bounds()); }

void DrawList::AddQuad(const TexturePtr& texture, const Affine& toWorld, const Rect& local, const Rect& uv,
                       Color color) {
  if (!Shows(toWorld, local, color)) return;
  const float x = toWorld.a * local.x + toWorld.c * local.y + toWorld.x;
  const float y = toWorld.b * local.x + toWorld.d * local.y + toWorld.y;
  const float acrossX = toWorld.a * local.width, acrossY = toWorld.b * local.width;
  const float upX = toWorld.c * local.height, upY = toWorld.d * local.height;
  // The part is given with y up, but texture rows count from the top: a part with y 0 and height
  // 0.25 runs from v 1 up to 0.75, the lowest quarter.
  const float left = uv.x, right = uv.x + uv.width, bottom = 1 - uv.y, top = bottom - uv.height;
  const std::uint32_t tint = Premultiplied(color);
  Append(texture, {{x, y, left, bottom, tint},
                   {x + acrossX, y + acrossY, right, bottom, tint},
                   {x + acrossX + upX, y + acrossY + upY, right, top, tint},
                   {x + upX, y + upY, left, top, tint}});
}

void DrawList::AddRoundedQuad(const TexturePtr& texture, const Affine& toWorld, const Rect& local, const Rect& uv,
                              Color color, float radius) {
  if (local.IsEmpty() || !Shows(toWorld, local, color)) return;
  // Half an output pixel in local units. With a transform that doubles sizes and 10 pixels a unit,
  // it is 0.5 / (2 * 10) = 0.025. Shows has already ruled out a determinant of zero.
  const float halfPixel = 0.5f / (std::sqrt(std::abs(toWorld.Determinant())) * _pixelScale);
  radius = std::min({std::max(radius, halfPixel), local.width / 2, local.height / 2});
  const std::uint32_t tint = Premultiplied(color);

  const auto vertex = [&](Vec2 point, std::uint32_t shade) {
    const Vec2 world = toWorld.Point(point), texel = uv.At(local.FractionOf(point));
    return Vertex{world.x, world.y, texel.x, 1 - texel.y, shade};
  };
  // The outline runs anticlockwise. It is solid half a pixel inside the edge and clear half a pixel outside.
  const Rect cornerCentres = Rect::Between(local.Min() + radius, local.Max() - radius);
  const Vec2 corners[] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
  const Vertex centre = vertex(local.Center(), tint);
  Vertex lastInner{}, lastOuter{};
  // Eleven points for each corner, both ends included, so the step from one corner to the next
  // draws the straight side. The 45th point repeats the first and closes the outline.
  for (int i = 0; i <= 4 * (kStepsPerCorner + 1); ++i) {
    const int corner = i / (kStepsPerCorner + 1) % 4, step = i % (kStepsPerCorner + 1);
    const float angle = Radians(90 * (corner + static_cast<float>(step) / kStepsPerCorner));
    const Vec2 from = cornerCentres.At(corners[corner]), outwards(std::cos(angle), std::sin(angle));
    const Vertex inner = vertex(from + outwards * std::max(0.f, radius - halfPixel), tint);
    const Vertex outer = vertex(from + outwards * (radius + halfPixel), 0);
    if (i > 0) {
      // A triangle passed as a quadrilateral: with the centre given twice, its second half has no
      // area.
      Append(texture, {centre, lastInner, inner, centre});
      Append(texture, {lastInner, lastOuter, outer, inner});
    }
    lastInner = inner;
    lastOuter = outer;
  }
}

bool DrawList::operator==(const DrawList& other) const {
  // Equal batches have equal vertex counts, so both lists are equally long when their bytes are
  // compared. The batches also hold texture versions, so a changed picture makes the lists differ.
  return _pixelScale == other._pixelScale && _batches == other._batches &&
         (_vertices.empty() ||
          std::memcmp(_vertices.data(), other._vertices.data(), _vertices.size() * sizeof(Vertex)) == 0);
}

bool DrawList::Shows(const Affine& toWorld, const Rect& local, Color color) const {
  if (Byte(color.a) == 0 || _clip.IsEmpty() || toWorld.Determinant() == 0) return false;
  if (local.width == 0 || local.height == 0) return false;
  return toWorld.Bounds(local).Overlaps(_clip);
}

void DrawList::Append(const TexturePtr& texture, const Vertex (&corners)[4]) {
  // Only the last batch can be extended; joining an earlier one would break the order from back to
  // front.
  if (_batches.empty() || _batches.back().texture != texture || _batches.back().clip != _clip) {
    _batches.push_back({texture, texture ? texture->Version() : 0, _clip});
  }
  _batches.back().vertexCount += 4;
  _vertices.insert(_vertices.end(), corners, corners + 4);
}

}  // namespace zumi
