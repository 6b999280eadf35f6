#pragma once

#include "game/decorating/thumbnail_item.h"

namespace zumi {

/// A bottle of flavour, which colours the mixture when it is let go over it.
class CakeMain : public ItemUser {
 public:
  /// With the flavour's item number.
  static inline Event<int> OnNeedToChangeMixture;

  static void TriggerNeedToChangeMixture(int itemId) { OnNeedToChangeMixture.Raise(itemId); }

 private:
  std::string_view TargetTag() const override { return "Cake"; }
  void TakeOut() override;
  void Use(Node& silhouette) override;
  void Pour(const Node& silhouette);

  static inline Ref<ThumbnailItem> lastUsedThumbnailItem;

  TemplatePtr _dropAnimatorTemplate;

  DESCRIBE(CakeMain, ItemUser, _dropAnimatorTemplate)
};

/// Stands in for a bottle that was let go: it tips over and lets one drop fall into the mixture.
class WitchDropAnimator : public Component {
 public:
  /// `witchDropsOffset` leads from the tipped bottle's pivot to where the drop forms.
  void Initialize(int itemId, std::string thumbnailName, AtlasPtr thumbnailAtlas, Vec2 witchDropsOffset);

 private:
  void OnStart() override { Start(AnimateWitchDrop()); }
  Routine AnimateWitchDrop();
  Ref<Node> LetDropFall();
  void Show(const Node& node, const std::string& nameSuffix) const;

  TemplatePtr _dropTemplate;

  int _itemId = 0;
  std::string _thumbnailName;
  AtlasPtr _thumbnailAtlas;
  Vec2 _witchDropsOffset{0};

  DESCRIBE(WitchDropAnimator, Component, _dropTemplate)
};

}  // namespace zumi
