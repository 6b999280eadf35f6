/*
 * Hides a drawer picture while its item is out, and passes the drag on to that item. The item sits
 * in a static slot that all thumbnails share, filled when a drag begins and emptied on release.
 * Whether the picture returns depends on needToAppearAfterRelease, which the item updates as it
 * enters and leaves its target.
 */
#include "game/decorating/thumbnail_item.h"

#include "platform/motion/animator.h"
#include "shell/sound/sound_manager.h"

namespace zumi {

REGISTER_COMPONENT(ThumbnailItem)

void ThumbnailItem::Instantiate(int itemNumber, TemplatePtr itemUserTemplate, AtlasPtr atlas, Vec2 witchDropsOffset,
                                int itemsAmount) {
  _itemNumber = itemNumber;
  _itemUserTemplate = std::move(itemUserTemplate);
  _atlas = std::move(atlas);
  _witchDropsOffset = witchDropsOffset;
  _itemsAmount = itemsAmount;
}

// Climbs until the tag matches, so the thumbnail has to lie somewhere beneath a node tagged
// "Table".
Ref<Node> ThumbnailItem::FindTable() const {
  Ref<Node> node = GetNode().Parent();
  while (node->Tag() != "Table") node = node->Parent();
  return node;
}

void ThumbnailItem::OnBeginDrag() {
  _isDragged = true;
  SetShown(false);
  if (!itemUser) {
    itemUser = zumi::Instantiate<ItemUser>(_itemUserTemplate, {FindTable(), GetNode().WorldPosition()});
    // Needed before the item's OnBeginDrag, where TakeOut reads the item's number through this
    // link.
    itemUser->thumbnailItem = this;
  }
  itemUser->OnBeginDrag();
}

void ThumbnailItem::OnEndDrag() {
  if (itemUser) itemUser->OnEndDrag();
}

void ThumbnailItem::OnPointerUp(const PointerEvent* event) {
  SoundManager& sounds = *SoundManager::instance;
  // Reads and clears the flag in one step, so the next release without a drag counts as a click
  // again.
  if (std::exchange(_isDragged, false)) {
    // DiscardItem may have emptied the slot during the drag.
    if (!itemUser) return;
    sounds.Stop(0);
    if (needToAppearAfterRelease) {
      // An item that is not used up returns here after a use as well, but without this sound.
      if (!itemUser->IsInsideCol()) sounds.Play(_appearSoundName, 0.3f, 1.4f);
      Appear();
    }
    // The item lives to the end of this frame, in which the next gesture may already begin.
    std::exchange(itemUser, nullptr)->OnPointerUp();
  } else if (event && !event->dragging) {
    sounds.Play(_clickSoundName);
    GetComponent<Animator>()->SetTrigger("click");
  }
}

void ThumbnailItem::Appear() {
  SetShown(true);
  GetComponent<Animator>()->SetTrigger("appear");
}

void ThumbnailItem::SetShown(bool isShown) {
  GetComponent<NonDrawingGraphic>()->SetEnabled(isShown);
  image->SetEnabled(isShown);
}

void ThumbnailItem::DiscardItem() {
  // The slot is emptied along with the destruction, so a release that follows finds no item.
  if (const Ref<ItemUser> item = std::exchange(itemUser, nullptr)) item->GetNode().Destroy();
}

}  // namespace zumi
