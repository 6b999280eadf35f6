/*
 * Draws sprites and plain textures as quads, rounded when a corner radius is set. An image chooses
 * between a flat colour without a sprite, nine slices for a sliced one, and a single quad that may
 * keep the sprite's proportions. Its sprite also supplies the natural and preferred sizes.
 */
#include "platform/ui/image.h"

#include "platform/media/draw_list.h"

namespace zumi {
namespace {

void AddPicture(DrawList& list, const Node& node, const TexturePtr& texture, const Rect& rect, const Rect& uv,
                Color color, float cornerRadius) {
  if (cornerRadius > 0) {
    list.AddRoundedQuad(texture, node.LocalToWorld(), rect, uv, color, cornerRadius);
  } else {
    list.AddQuad(texture, node.LocalToWorld(), rect, uv, color);
  }
}

}  // namespace

REGISTER_COMPONENT(Image)
REGISTER_COMPONENT(RawImage)

void Image::SetSprite(SpritePtr sprite) {
  // Compares with the old sprite, so it must precede the assignment. Swapping sprites of one size
  // leaves the shape unmarked.
  if (!sprite || !_sprite || sprite->Size() != _sprite->Size()) GetNode().MarkShapeChanged();
  _sprite = std::move(sprite);
}

void Image::SetNativeSize() {
  if (!_sprite) return;
  // Bringing the anchors together first makes the size delta the full size, not an addition to a
  // stretched span.
  GetNode().SetAnchors(GetNode().AnchorMin(), GetNode().AnchorMin());
  GetNode().SetSizeDelta(_sprite->Size());
}

void Image::Draw(DrawList& list, Color color) {
  const Node& node = GetNode();
  Rect rect = node.LocalRect();
  if (!_sprite) return AddPicture(list, node, nullptr, rect, {0, 0, 1, 1}, color, _cornerRadius);
  if (IsSliced()) return DrawSliced(list, color);
  if (_preserveAspect) {
    // Fits the sprite inside: 50x50 in 200x100 has ratios 4 and 2, so it is drawn at 100x100. The
    // rectangle is then laid around the pivot, which is the local origin.
    const Vec2 ratio = rect.Size() / _sprite->Size();
    const Vec2 size = _sprite->Size() * std::min(ratio.x, ratio.y);
    rect = Rect::Between(-size * node.Pivot(), size * (1.f - node.Pivot()));
  }
  AddPicture(list, node, _sprite->GetTexture(), rect, _sprite->Uv(), color, _cornerRadius);
}

void Image::DrawSliced(DrawList& list, Color color) const {
  const Rect& rect = GetNode().LocalRect();
  const Edges& border = _sprite->Border();
  const Vec2 low{border.left, border.bottom}, high{border.right, border.top};

  // Where the borders do not fit they shrink on both axes alike, so that round corners stay round.
  const Vec2 room = rect.Size() / glm::max(low + high, Vec2(1e-3f));
  // Borders of 20 and 20 in a width of 30 leave room for 0.75 at most. The tiny floor in the
  // divisor keeps a missing border from dividing by zero.
  const float scale = std::min({_borderScale, room.x, room.y});
  const Vec2 at[] = {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
  const Rect whole = _sprite->Uv();
  // Uses the borders unscaled, as the slices of the texture stay the same however small the
  // corners are drawn.
  const Vec2 uv[] = {whole.Min(), whole.At(low / _sprite->Size()), whole.At(1.f - high / _sprite->Size()), whole.Max()};

  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto cell = [&](const Vec2* p) {
        return Rect::Between({p[column].x, p[row].y}, {p[column + 1].x, p[row + 1].y});
      };
      // A side without a border gives cells of no area, which are skipped.
      if (!cell(at).IsEmpty()) list.AddQuad(_sprite->GetTexture(), GetNode().LocalToWorld(), cell(at), cell(uv), color);
    }
  }
}

// -1 stands for no preference, as a sliced image can take any size.
float Image::PreferredSize(Axis axis) { return _sprite && !IsSliced() ? _sprite->Size()[static_cast<int>(axis)] : -1; }

std::optional<Component::NaturalShape> Image::GetNaturalShape() const {
  if (!_sprite) return std::nullopt;
  return NaturalShape{_sprite->Size(), _sprite->Pivot()};
}

void RawImage::SetNativeSize() {
  // Counts only the part shown: a texture 256 wide with a UV width of 0.5 becomes 128 wide.
  if (_texture) GetNode().SetSize(Vec2(_texture->Size()) * _uvRect.Size());
}

void RawImage::Draw(DrawList& list, Color color) {
  AddPicture(list, GetNode(), _texture, GetNode().LocalRect(), _uvRect, color, _cornerRadius);
}

}  // namespace zumi
