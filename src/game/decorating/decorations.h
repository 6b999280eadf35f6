#pragma once

#include "game/decorating/cup_cake.h"
#include "game/decorating/thumbnail_item.h"

namespace zumi {

/// An item that fills one layer of the cupcake, and sends the one that was there back to the drawer.
class LayerDecoration : public ItemUser {
 protected:
  void TakeOut() override;
  /// Shows this item's picture in `layer`, and brings that from where the item is to the silhouette.
  void Fill(Image& layer, const Node& silhouette, bool takesSpritePivot);

 private:
  float _snapSpeed = 600;

  DESCRIBE(LayerDecoration, ItemUser, _snapSpeed)
};

class Cup : public LayerDecoration {
 private:
  std::string_view TargetTag() const override { return "Cup"; }
  void Use(Node& silhouette) override;

  static inline Ref<ThumbnailItem> lastUsedThumbnailItem;

  DESCRIBE(Cup, LayerDecoration)
};

class Plate : public LayerDecoration {
 private:
  std::string_view TargetTag() const override { return "Plate"; }
  void TakeOut() override;
  void Use(Node& silhouette) override;

  static inline Ref<ThumbnailItem> lastUsedThumbnailItem;

  DESCRIBE(Plate, LayerDecoration)
};

class Frosting : public LayerDecoration {
 private:
  std::string_view TargetTag() const override { return "Frosting"; }
  void Use(Node& silhouette) override;

  static inline Ref<ThumbnailItem> lastUsedThumbnailItem;

  DESCRIBE(Frosting, LayerDecoration)
};

/// A sprinkle or topper. It leaves a copy of itself on the cupcake, so there are as many as the child likes.
class Pizpuzim : public ItemUser {
 private:
  std::string_view TargetTag() const override { return "DropArea"; }
  bool IsUsedUp() const override { return false; }
  void TakeOut() override;
  void SetPosition() override;
  void Use(Node& dropArea) override;

  static inline Ref<ThumbnailItem> lastUsedThumbnailItem;

  std::string _oneItemName;   ///< Takes the item's number.
  std::string _manyItemName;  ///< Takes the item's number and the variant's.

  DESCRIBE(Pizpuzim, ItemUser, _oneItemName, _manyItemName)
};

}  // namespace zumi
