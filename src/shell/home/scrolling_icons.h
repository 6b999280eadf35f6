#pragma once

#include <vector>

#include "platform/media/sprite.h"
#include "platform/scene/component.h"

namespace zumi {

class Image;
class ScrollView;

/// One column of a `ScrollingIcons` strip.
class ElementIcons : public Component {
 public:
  Ref<Image> UpIcon;
  Ref<Image> DownIcon;

  DESCRIBE(ElementIcons, Component, UpIcon, DownIcon)
};

/// A strip of icon pairs that drifts by without end. Its content is a row that holds the two kinds of column.
class ScrollingIcons : public Component {
 public:
  /// To be set before the first frame.
  float Scale = 1;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void FillColumns();
  void RecycleFirstColumn();

  Ref<ScrollView> _scrollingIcons;
  Ref<ElementIcons> _elementIconsUp;
  Ref<ElementIcons> _elementIconsDown;
  std::vector<SpritePtr> _icons;

  DESCRIBE(ScrollingIcons, Component, Scale, _scrollingIcons, _elementIconsUp, _elementIconsDown, _icons)
};

}  // namespace zumi
