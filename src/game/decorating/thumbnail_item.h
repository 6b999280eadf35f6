#pragma once

#include <string>

#include "game/decorating/item_user.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"

namespace zumi {

/// A picture in the drawer, out of which its item is dragged. `ContentTouchManager` hands it the gestures that are its.
class ThumbnailItem : public Component {
 public:
  Ref<Image> image;
  bool needToAppearAfterRelease = true;

  void Instantiate(int itemNumber, TemplatePtr itemUserTemplate, AtlasPtr atlas, Vec2 witchDropsOffset,
                   int itemsAmount);

  int ItemNumber() const { return _itemNumber; }
  const AtlasPtr& Atlas() const { return _atlas; }
  Vec2 WitchDropsOffset() const { return _witchDropsOffset; }
  /// How many variants of the item's picture there are.
  int ItemsAmount() const { return _itemsAmount; }

  void OnBeginDrag();
  void OnEndDrag();
  /// `event` is null for a release that the drawer did not hear of itself.
  void OnPointerUp(const PointerEvent* event);
  void Appear();

  /// Removes the item that is out, if one is, without using it.
  static void DiscardItem();

 private:
  void SetShown(bool isShown);
  Ref<Node> FindTable() const;

  static inline Ref<ItemUser> itemUser;

  std::string _clickSoundName;
  std::string _appearSoundName;

  TemplatePtr _itemUserTemplate;
  AtlasPtr _atlas;
  Vec2 _witchDropsOffset{0};
  int _itemNumber = 0;
  int _itemsAmount = 1;
  bool _isDragged = false;

  DESCRIBE(ThumbnailItem, Component, image, _clickSoundName, _appearSoundName)
};

}  // namespace zumi
