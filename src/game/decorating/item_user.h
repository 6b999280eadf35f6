#pragma once

#include <string>
#include <vector>

#include "platform/motion/collider.h"
#include "platform/ui/image.h"

namespace zumi {

class ThumbnailItem;

/// Something taken out of the drawer: it follows the finger until it is let go. Its thumbnail passes the gesture on.
class ItemUser : public Component, public ContactHandler {
 public:
  static inline Event<ItemUser&> OnSuccsessItemPulling;
  /// Raised just before the item is destroyed.
  static inline Event<ItemUser&> OnItemReleasing;

  Ref<ThumbnailItem> thumbnailItem;

  /// Whether it is over its target.
  bool IsInsideCol() const { return _isInsideCol; }
  Image& ItemImage() const { return *GetComponent<Image>(); }
  static void SetImageAlpha(Image& image, float alpha) { image.SetAlpha(Clamp01(alpha)); }

  void OnBeginDrag();
  void OnEndDrag() { _syncPosition.Stop(); }
  void OnPointerUp();

 protected:
  virtual std::string_view TargetTag() const = 0;
  /// Gives the item its picture as it leaves the drawer.
  virtual void TakeOut() = 0;
  /// The item was let go over `target`.
  virtual void Use(Node& target) = 0;
  /// Whether its thumbnail stays away once it is used.
  virtual bool IsUsedUp() const { return true; }
  virtual void SetPosition();

  /// `resourcesPath` with the theme and the item's number filled in.
  std::string ResourcePath() const;
  /// Brings back the thumbnail of the item that this one replaces, and puts the own in its place.
  void Replace(Ref<ThumbnailItem>& lastUsedThumbnailItem);

 private:
  void OnContactStay(Collider& other) override;
  void OnContactExit(Collider& other) override;
  void SetInside(bool isInside);
  void PlaySelectSound();
  Routine SyncPosition();

  std::string _selectSoundName;
  std::vector<std::string> _useSoundsNames;
  std::string _resourcesPath;

  bool _isInsideCol = false;
  Ref<Node> _target;
  RoutineHandle _syncPosition;

  DESCRIBE(ItemUser, Component, _selectSoundName, _useSoundsNames, _resourcesPath)
};

}  // namespace zumi
