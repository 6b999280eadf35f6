#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/media/draw_list.h"
#include "platform/media/text_layout.h"

namespace zumi {

/// Arranged text as textures. At rest they match the output pixel for pixel; while the scale keeps changing they are
/// stretched instead of being painted anew for each frame. Colours are tints, so changing them costs nothing.
class TextPicture {
 public:
  TextPicture(TextBlock block, float outlineWidth);

  /// `toWorld` places the block's origin. The alpha of `color` also fades the outline and coloured spans.
  void Draw(DrawList& list, Affine toWorld, Color color, Color outlineColor);

 private:
  struct Layer {
    std::shared_ptr<const std::vector<Glyph>> glyphs;
    std::optional<Color> color;
    bool hasOwnColors = false;
    float outline = 0;
    Rect ink;
    TexturePtr texture;
    Rect quad;
  };

  void AddLayer(std::vector<Glyph> glyphs, std::optional<Color> color, float outline, bool hasOwnColors);
  void Follow(float scale, float pixelScale);
  void Repaint(float scale);

  std::vector<Layer> _layers;
  float _paintedScale = 0;
  float _lastScale = 0;
  float _lastPixelScale = 0;
};

}  // namespace zumi
