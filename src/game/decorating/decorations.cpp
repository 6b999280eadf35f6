/*
 * Gives each kind of drawer item its picture and its effect when it is let go over its target.
 * Layer items fill an image that the cupcake already has, while sprinkles leave a copy that can be
 * dragged by itself. Each kind remembers its last used thumbnail in a static, shared by all its
 * instances.
 */
#include "game/decorating/decorations.h"

#include <fmt/format.h>

#include "game/decorating/drag_drop_item.h"
#include "game/image_extension.h"
#include "platform/core/random.h"
#include "platform/motion/tweens.h"

namespace zumi {

REGISTER_COMPONENT(LayerDecoration)
REGISTER_COMPONENT(Cup)
REGISTER_COMPONENT(Plate)
REGISTER_COMPONENT(Frosting)
REGISTER_COMPONENT(Pizpuzim)

void LayerDecoration::TakeOut() { ImageExtension::SetSpriteAtNativeSize(ItemImage(), Sprite::Load(ResourcePath())); }

void LayerDecoration::Fill(Image& layer, const Node& silhouette, bool takesSpritePivot) {
  ImageExtension::SetSpriteAtNativeSize(layer, ItemImage().GetSprite());
  if (takesSpritePivot) ImageExtension::SetNativePivot(layer);
  layer.SetEnabled(true);

  Node& node = layer.GetNode();
  // A snap begun for an earlier item may still be moving this layer, and would pull it off the
  // position set next.
  Tweens::Stop(node);
  node.SetWorldPosition(GetNode().WorldPosition());
  // Shifts by the rect's centre, so that the centre and not the sprite's pivot lands where the
  // item was.
  if (takesSpritePivot) node.SetAnchoredPosition(node.AnchoredPosition() - node.LocalRect().Center());

  const Vec2 place = silhouette.LocalPosition();
  // Local positions are compared directly, so the layer and the silhouette need the same parent
  // space.
  const Vec2 away = glm::abs(node.LocalPosition() - place), reach = silhouette.Size() / 2.f;
  // For a silhouette of 200 by 100 the reach is (100, 50): an offset of 60 upwards slides, 60
  // sideways is set at once.
  if (away.x > reach.x || away.y > reach.y) {
    Tweens::MoveTo(node, place, {.speed = _snapSpeed, .ease = Ease::Linear});
  } else {
    node.SetLocalPosition(place);
  }
}

void Cup::Use(Node& silhouette) {
  Fill(*silhouette.GetComponentInParent<CupCake>()->cup, silhouette, true);
  Replace(lastUsedThumbnailItem);
}

void Plate::TakeOut() {
  LayerDecoration::TakeOut();
  // The cupcake is the table's last child but for this item, and a plate slides in under the cake.
  Node& node = GetNode();
  node.SetParent(node.Parent()->Child(node.SiblingIndex() - 1));
  node.SetSiblingIndex(1);
}

void Plate::Use(Node& silhouette) {
  Fill(*silhouette.GetComponentInParent<CupCake>()->plate, silhouette, true);
  Replace(lastUsedThumbnailItem);
}

void Frosting::Use(Node& silhouette) {
  Fill(*silhouette.GetComponentInParent<CupCake>()->frosting, silhouette, false);
  Replace(lastUsedThumbnailItem);
}

void Pizpuzim::TakeOut() {
  const int number = thumbnailItem->ItemNumber(), variants = thumbnailItem->ItemsAmount();
  const std::string name = variants == 1 ? fmt::format(fmt::runtime(_oneItemName), number)
                                         : fmt::format(fmt::runtime(_manyItemName), number, Random::Range(0, variants));
  // Mirroring, in about half the cases, applies only to an item without variants.
  if (variants == 1) GetNode().SetMirrored(Random::Range(0, 100) < 50);
  ImageExtension::SetSpriteAtNativeSize(ItemImage(), Sprite::Load(ResourcePath() + "/" + name));
}

void Pizpuzim::SetPosition() {
  constexpr Vec2 kClearOfTheFinger{0, 200};
  // Puts the item back at the pointer on each call, so the offset added below does not pile up.
  ItemUser::SetPosition();
  GetNode().SetLocalPosition(GetNode().LocalPosition() + kClearOfTheFinger);
}

void Pizpuzim::Use(Node& dropArea) {
  // OnPointerUp destroys the item itself right after Use, so this copy is what stays on the
  // cupcake.
  const Ref<Node> copy = Instantiate(Ref<Node>(GetNode()), {dropArea.Parent(), GetNode().WorldPosition()});
  copy->SetLocalScale(Vec2(1));
  // Otherwise the copy would remain a drawer item besides becoming a DragDropItem.
  copy->GetComponent<Pizpuzim>()->RemoveFromNode();
  copy->AddComponent<DragDropItem>();
  Replace(lastUsedThumbnailItem);
}

}  // namespace zumi
