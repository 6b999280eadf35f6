/*
 * Lets a placed sprinkle be picked up again. During the drag it hangs under the screen node, while
 * contacts keep a flag of whether it is over the drop area. The end of the drag either returns it
 * to its old parent or drops it.
 */
#include "game/decorating/drag_drop_item.h"

#include "game/dragging.h"
#include "platform/motion/tweens.h"
#include "shell/sound/sound_manager.h"

namespace zumi {

REGISTER_COMPONENT(DragDropItem)

void DragDropItem::OnStart() {
  // Looked up once, because dragging changes the parent; the node needs two ancestors at this
  // point.
  _character = GetNode().Parent();
  _screen = _character->Parent();
}

void DragDropItem::OnBeginDrag(const PointerEvent& event) {
  Node& node = GetNode();
  HoldAt(node, event.position);
  // HoldAt has just moved the pivot to the finger. With a height of 100 and a pivot y of 0.3 the
  // offset is -30, the bottom edge.
  GetComponent<Collider>()->SetOffset({0, -node.Size().y * node.Pivot().y});
  // Has to be read before the parent changes, so that the sprinkle can return to its old place in
  // the stacking order.
  _siblingIndex = node.SiblingIndex();
  node.SetParent(_screen);
}

void DragDropItem::OnDrag(const PointerEvent& event) { GetNode().SetWorldPosition(event.position); }

void DragDropItem::OnEndDrag(const PointerEvent&) {
  if (!_isInsideCol) return DropDown();
  GetNode().SetParent(_character);
  GetNode().SetSiblingIndex(_siblingIndex);
}

void DragDropItem::OnPointerClick(const PointerEvent& event) {
  if (!event.dragging) DropDown();
}

void DragDropItem::OnContactStay(Collider& other) {
  if (other.Tag() == "DropArea") _isInsideCol = true;
}

void DragDropItem::OnContactExit(Collider& other) {
  if (other.Tag() == "DropArea") _isInsideCol = false;
}

void DragDropItem::DropDown() {
  Tweens::MoveBy(GetNode(), {0, -4000}, {.speed = _speed, .ease = Ease::InBack});
  SoundManager::instance->Play("ItemDraggedOutofScreen");
  GetNode().Destroy(1);
  // Keeps the falling sprinkle from being dragged or tapped again before its node goes.
  RemoveFromNode();
}

}  // namespace zumi
