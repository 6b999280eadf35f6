/*
 * Paints a block of glyphs into textures, one layer per colour group with any outline beneath, and
 * draws them as tinted quads. Each `Draw` first lets `Follow` decide whether the textures still
 * suit the scale on screen; `Repaint` replaces them all when they do not. While the scale is
 * changing, a painting is stretched or shrunk instead of being made anew every frame.
 */
#include "platform/media/text_picture.h"

namespace zumi {
namespace {

// Growing text may be stretched this much, and is then painted with room to grow further.
constexpr float kMostStretch = 1.15f;
constexpr float kHeadroom = 1.5f;

constexpr float kLongestSide = 4096;
constexpr float kMarginPixels = 2;

bool AreClose(float a, float b, float fraction) { return std::abs(a - b) <= b * fraction; }

}  // namespace

TextPicture::TextPicture(TextBlock block, float outlineWidth) {
  if (outlineWidth > 0) {
    std::vector<Glyph> all;
    for (const TextBlock::Group& group : block.groups) {
      if (!group.hasOwnColors) all.insert(all.end(), group.glyphs.begin(), group.glyphs.end());
    }
    // One outline layer for all groups, added first, so that no letter's outline covers its
    // neighbour's fill.
    AddLayer(std::move(all), std::nullopt, outlineWidth, false);
  }
  for (TextBlock::Group& group : block.groups) AddLayer(std::move(group.glyphs), group.color, 0, group.hasOwnColors);
}

void TextPicture::AddLayer(std::vector<Glyph> glyphs, std::optional<Color> color, float outline, bool hasOwnColors) {
  Rect ink;
  for (const Glyph& glyph : glyphs) {
    const Rect own = Font::Bounds(glyph);
    if (own.IsEmpty()) continue;
    ink = ink.IsEmpty() ? own : Rect::Between(glm::min(ink.Min(), own.Min()), glm::max(ink.Max(), own.Max()));
  }
  // A layer of nothing but spaces is left out, which also keeps `Repaint` from dividing by a zero
  // size.
  if (ink.IsEmpty()) return;
  _layers.push_back({std::make_shared<const std::vector<Glyph>>(std::move(glyphs)), color, hasOwnColors, outline,
                     Rect::Between(ink.Min() - outline, ink.Max() + outline)});
}

void TextPicture::Draw(DrawList& list, Affine toWorld, Color color, Color outlineColor) {
  const float pixelScale = list.PixelScale();
  const float scale = std::max(std::hypot(toWorld.a, toWorld.b), std::hypot(toWorld.c, toWorld.d)) * pixelScale;
  // Zero, infinite and NaN scales stop here, before they can reach the divisions in `Repaint`.
  if (!std::isnormal(scale)) return;
  Follow(scale, pixelScale);

  // Upright text painted at its shown size is moved to whole pixels, so that it is not blurred
  // between them.
  if (toWorld.b == 0 && toWorld.c == 0 && AreClose(scale, _paintedScale, 1e-3f)) {
    toWorld.x = std::round(toWorld.x * pixelScale) / pixelScale;
    toWorld.y = std::round(toWorld.y * pixelScale) / pixelScale;
  }
  const Color fade = Color::White().WithAlpha(color.a);
  for (const Layer& layer : _layers) {
    // Outlines, tagged text and colour glyphs take only the alpha of `color`; untagged text takes
    // all of it.
    const Color tint = layer.outline > 0    ? outlineColor * fade
                       : layer.hasOwnColors ? fade
                       : layer.color        ? *layer.color * fade
                                            : color;
    list.AddQuad(layer.texture, toWorld, layer.quad, {0, 0, 1, 1}, tint);
  }
}

void TextPicture::Follow(float scale, float pixelScale) {
  // A scale that stays put is painted exactly; one that is moving waits. Painted at 1, text
  // growing through 1.1 is stretched, at 1.2 it is repainted for 1.8, and once it rests at 1.2 it
  // is repainted for that.
  const bool isSettled = pixelScale != _lastPixelScale || AreClose(scale, _lastScale, 1e-6f);
  if (isSettled && !AreClose(scale, _paintedScale, 1e-3f)) {
    Repaint(scale);
  } else if (scale > _paintedScale * kMostStretch) {
    Repaint(scale * kHeadroom);
  }
  _lastScale = scale;
  _lastPixelScale = pixelScale;
}

void TextPicture::Repaint(float scale) {
  // Keeps the scale asked for, even where `zoom` is capped below, or large text would be repainted
  // on every draw.
  _paintedScale = scale;
  for (Layer& layer : _layers) {
    // Ink 100 units wide at scale 50 would need 5000 pixels, so it is painted at 40.96 and
    // stretched.
    const float zoom = std::min(scale, kLongestSide / std::max(layer.ink.width, layer.ink.height));
    const Rect area = Rect::Between(glm::floor(layer.ink.Min() * zoom) - kMarginPixels,
                                    glm::ceil(layer.ink.Max() * zoom) + kMarginPixels);
    // Taken back from the whole-pixel area, not from the ink, so the texture keeps its proportions
    // on the quad.
    layer.quad = Rect::Between(area.Min() / zoom, area.Max() / zoom);
    layer.texture = Texture::FromPainter(area.Size(), [glyphs = layer.glyphs, zoom, outline = layer.outline, area] {
      return Font::Paint(*glyphs, zoom, outline, area);
    });
  }
}

}  // namespace zumi
