/*
 * Carries an item from the drawer to its target. OnBeginDrag gives it a picture and starts a
 * routine that keeps it at the pointer, and contacts track whether it is over a node with the
 * target's tag. OnPointerUp uses it there if so, and destroys it in either case.
 */
#include "game/decorating/item_user.h"

#include <fmt/format.h>

#include "game/decorating/thumbnail_item.h"
#include "game/game_data.h"
#include "platform/core/random.h"
#include "platform/ui/input.h"
#include "shell/sound/sound_manager.h"

namespace zumi {

REGISTER_COMPONENT(ItemUser)

void ItemUser::OnBeginDrag() {
  TakeOut();
  PlaySelectSound();
  // Keeps a repeated OnBeginDrag from leaving two routines that move the item.
  _syncPosition.Stop();
  _syncPosition = Start(SyncPosition());
  OnSuccsessItemPulling.Raise(*this);
}

void ItemUser::OnPointerUp() {
  if (_isInsideCol && _target) {
    SoundManager::instance->Play(Random::Pick(_useSoundsNames));
    Use(*_target);
  }
  OnItemReleasing.Raise(*this);
  GetNode().Destroy();
}

void ItemUser::PlaySelectSound() { SoundManager::instance->Play(_selectSoundName); }

void ItemUser::SetPosition() { GetNode().SetWorldPosition(Input::PointerPosition()); }

Routine ItemUser::SyncPosition() {
  while (true) {
    SetPosition();
    co_await EndOfFrame();
  }
}

std::string ItemUser::ResourcePath() const {
  return fmt::format(fmt::runtime(_resourcesPath), GameData::ThemeId, thumbnailItem->ItemNumber());
}

void ItemUser::Replace(Ref<ThumbnailItem>& lastUsedThumbnailItem) {
  const Ref<ThumbnailItem> replaced = std::exchange(lastUsedThumbnailItem, thumbnailItem);
  // Nothing returns on the first use, when the same thumbnail is used again, or when the old one
  // already shows.
  if (replaced && replaced != thumbnailItem && !replaced->image->IsEnabled()) replaced->Appear();
}

void ItemUser::OnContactStay(Collider& other) {
  // Further contacts are ignored while inside, so the target stays the first node touched.
  if (_isInsideCol || other.Tag() != TargetTag()) return;
  _target = other.GetNode();
  SetInside(true);
}

void ItemUser::OnContactExit(Collider& other) {
  // The target node is kept, which is why OnPointerUp tests the flag too.
  if (other.Tag() == TargetTag()) SetInside(false);
}

void ItemUser::SetInside(bool isInside) {
  _isInsideCol = isInside;
  // An item dragged over its target and away again gets its thumbnail back on release.
  if (thumbnailItem && IsUsedUp()) thumbnailItem->needToAppearAfterRelease = !isInside;
}

}  // namespace zumi
