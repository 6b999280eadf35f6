/*
 * Uses up a flavour in one of two ways, chosen by its drop offset. With an offset of zero the
 * change of mixture is raised at once; otherwise a bottle is instantiated that tips over, lets a
 * drop fall and raises the same event about 0.9 s into its animation. `Initialize` has to come
 * before that animation, which reads the name, atlas and offset it stores.
 */
#include "game/baking/cake_main.h"

#include "game/image_extension.h"
#include "platform/motion/tweens.h"

namespace zumi {

REGISTER_COMPONENT(CakeMain)
REGISTER_COMPONENT(WitchDropAnimator)

void CakeMain::TakeOut() { ImageExtension::SetSpriteAtNativeSize(ItemImage(), thumbnailItem->image->GetSprite()); }

void CakeMain::Use(Node& silhouette) {
  if (thumbnailItem->WitchDropsOffset() == Vec2(0)) {
    TriggerNeedToChangeMixture(thumbnailItem->ItemNumber());
  } else {
    Pour(silhouette);
  }
  Replace(lastUsedThumbnailItem);
}

void CakeMain::Pour(const Node& silhouette) {
  const Ref<Node> bottle = Instantiate(_dropAnimatorTemplate, {GetNode().Parent(), silhouette.WorldPosition()});
  // A pivot at the top middle needs no shift. One at the centre, over a silhouette of 200x100,
  // moves the bottle by (0, -100).
  bottle->SetLocalPosition(bottle->LocalPosition() + (bottle->Pivot() - Vec2(0.5f, 1)) * 2.f * silhouette.Size());
  bottle->GetComponent<WitchDropAnimator>()->Initialize(thumbnailItem->ItemNumber(), ItemImage().GetSprite()->Name(),
                                                        thumbnailItem->Atlas(), thumbnailItem->WitchDropsOffset());
}

void WitchDropAnimator::Initialize(int itemId, std::string thumbnailName, AtlasPtr thumbnailAtlas,
                                   Vec2 witchDropsOffset) {
  _itemId = itemId;
  _thumbnailName = std::move(thumbnailName);
  _thumbnailAtlas = std::move(thumbnailAtlas);
  _witchDropsOffset = witchDropsOffset;
}

void WitchDropAnimator::Show(const Node& node, const std::string& nameSuffix) const {
  ImageExtension::SetSpriteAtNativeSize(*node.GetComponent<Image>(),
                                        _thumbnailAtlas->GetSprite(_thumbnailName + nameSuffix));
}

Routine WitchDropAnimator::AnimateWitchDrop() {
  Node& bottle = GetNode();
  Show(bottle, "");
  const float closedHeight = bottle.Size().y;
  Tweens::RotateTo(bottle, 90, {.time = 0.3f, .ease = Ease::Linear, .space = Space::World});
  co_await Seconds(0.3);

  Show(bottle, "_01");
  // The bottle lies on its side, so a change of its height shows along x: from 300 to 260 it moves
  // by 40.
  bottle.SetLocalPosition(bottle.LocalPosition() + Vec2(closedHeight - bottle.Size().y, 0));
  co_await Seconds(0.1);

  const Ref<Node> drop = LetDropFall();
  // As long as the fall takes: a delay of 0.2 s and a move of 0.3 s.
  co_await Seconds(0.5);

  drop->Destroy(0.1f);
  CakeMain::TriggerNeedToChangeMixture(_itemId);
  co_await Seconds(0.5);

  bottle.Destroy();
}

Ref<Node> WitchDropAnimator::LetDropFall() {
  const Vec2 scale = GetNode().LocalScale();
  const Ref<Node> drop = Instantiate(_dropTemplate, GetNode());
  // Undoes the turn that the drop inherits as the bottle's child.
  drop->SetWorldRotation(0);
  // The bottle lies on its side, so its own left is down.
  drop->SetLocalPosition({_witchDropsOffset.y * scale.y, -_witchDropsOffset.x * scale.x});
  Show(*drop, "_drop1");
  Tweens::ScaleTo(drop, {1, 2}, {.time = 0.3f, .ease = Ease::Linear, .axes = Axes::Y});
  Tweens::MoveBy(drop, {-170, 0}, {.time = 0.3f, .delay = 0.2f, .ease = Ease::Linear});
  return drop;
}

}  // namespace zumi
