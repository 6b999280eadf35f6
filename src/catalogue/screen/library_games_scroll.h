#pragma once

#include <vector>

#include "catalogue/data/library_structure.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace zumi {

class Image;
class Label;
class ScrollView;

/// One row of the catalogue: a title and an icon above a strip of tiles.
class LibraryGamesScroll : public Component {
 public:
  /// The section keeps the order that its games are given here.
  void Init(LibrarySection& section);
  /// Once the row spans the list: lets its scaled viewport end at the row's edge.
  void FixWidthIfScaled();

 private:
  void OnCreate() override;

  void MoveFeaturedGameBack(LibrarySection& section) const;
  void CreateTiles(const LibrarySection& section);
  void ShowIcon(const LibrarySection& section);
  void FadeIconIn();
  void FitToScreen(LibraryGame::AppearanceType appearanceType);
  void ScaleBy(float scale);

  Ref<ScrollView> _scrollRect;
  TemplatePtr _itemTemplate;
  Ref<Image> _icon;
  Ref<Label> _title;

  DESCRIBE(LibraryGamesScroll, Component, _scrollRect, _itemTemplate, _icon, _title)
};

}  // namespace zumi
