#pragma once

#include "platform/media/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_source.h"

namespace zumi {

/// Shows a sprite, nine-sliced if it has borders, or a flat colour when it has none.
class Image : public Graphic, public LayoutSource {
 public:
  const SpritePtr& GetSprite() const { return _sprite; }
  void SetSprite(SpritePtr sprite);
  /// Gives the node the sprite's own size.
  void SetNativeSize();
  void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

  void Draw(DrawList& list, Color color) override;
  float PreferredSize(Axis axis) override;
  std::optional<NaturalShape> GetNaturalShape() const override;

 private:
  bool IsSliced() const { return _sprite && _sprite->Border() != Edges(); }
  void DrawSliced(DrawList& list, Color color) const;

  SpritePtr _sprite;
  bool _preserveAspect = false;
  float _borderScale = 1;
  float _cornerRadius = 0;

  DESCRIBE(Image, Graphic, _sprite, _preserveAspect, _borderScale, _cornerRadius)
};

/// Shows a texture, or a part of one; a flat colour when it has none.
class RawImage : public Graphic {
 public:
  const TexturePtr& GetTexture() const { return _texture; }
  void SetTexture(TexturePtr texture) { _texture = std::move(texture); }
  const Rect& UvRect() const { return _uvRect; }
  void SetUvRect(const Rect& uv) { _uvRect = uv; }
  void SetNativeSize();

  void Draw(DrawList& list, Color color) override;

 private:
  TexturePtr _texture;
  Rect _uvRect{0, 0, 1, 1};
  float _cornerRadius = 0;

  DESCRIBE(RawImage, Graphic, _texture, _uvRect, _cornerRadius)
};

}  // namespace zumi
