#pragma once

#include "platform/scene/component.h"
#include "platform/ui/alignment.h"
#include "platform/ui/layout_source.h"

namespace zumi {

namespace Layout {

/// The layout pass: runs every group and fitter under which something has changed. Call it to read a result at once.
void Update();

/// What the node's components wish for, if any has a wish.
std::optional<float> PreferredSize(const Node& node, Axis axis);

}  // namespace Layout

/// A component that the layout pass runs.
class LayoutController : public Component {
 protected:
  void OnEnable() override;
  virtual void Arrange() = 0;

 private:
  friend void Layout::Update();

  bool ArrangeIfChanged();

  bool _isListed = false;
  std::uint64_t _arrangedVersion = 0;
  Vec2 _arrangedSize{0};

  DESCRIBE(LayoutController, Component)
};

/// Overrides what a node wishes for in a layout, or keeps it out of one.
class LayoutElement : public Component, public LayoutSource {
 public:
  bool IsIgnored() const { return IsEnabled() && _ignoreLayout; }
  void SetPreferredSize(Vec2 size);
  /// Its share of a group's spare room, along an axis that the group controls.
  float Flexibility() const { return _flexible; }

  float PreferredSize(Axis axis) override { return axis == Axis::Horizontal ? _preferredWidth : _preferredHeight; }
  int LayoutPriority() const override { return 2; }

 private:
  bool _ignoreLayout = false;
  float _preferredWidth = -1;
  float _preferredHeight = -1;
  float _flexible = 0;

  DESCRIBE(LayoutElement, Component, _ignoreLayout, _preferredWidth, _preferredHeight, _flexible)
};

/// Places a node's active children, anchoring each to the top left.
class LayoutGroup : public LayoutController, public LayoutSource {
 public:
  const Edges& Padding() const { return _padding; }
  void SetPadding(const Edges& padding) { Change(_padding, padding); }
  Alignment GetAlignment() const { return _childAlignment; }
  void SetAlignment(Alignment alignment) { Change(_childAlignment, alignment); }
  /// Reversed, a row runs from right to left and a column from the bottom up.
  bool IsReversed() const { return _reverse; }
  void SetReversed(bool reverse) { Change(_reverse, reverse); }

  int LayoutPriority() const override { return 1; }

 protected:
  template <class T>
  void Change(T& field, const T& value) {
    if (std::exchange(field, value) != value) GetNode().MarkShapeChanged();
  }

  std::vector<Node*> Members() const;
  Vec2 PaddingSize() const { return {_padding.left + _padding.right, _padding.top + _padding.bottom}; }
  /// From the top left corner to where something `extent` long begins.
  float StartOf(int axis, float extent) const;
  /// `corner` is the child's top left, from this node's top left with y down.
  static void Put(Node& child, Vec2 corner, Vec2 size);

 private:
  Edges _padding;
  Alignment _childAlignment = Alignment::UpperLeft;
  bool _reverse = false;

  DESCRIBE(LayoutGroup, LayoutController, _padding, _childAlignment, _reverse)
};

/// A row or a column. Children keep their own sizes except along a controlled axis, where they get what they wish for;
/// `expand` then fills the group. Children that wish for more than there is share the lack.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { Change(_spacing, spacing); }
  float PreferredSize(Axis axis) override;

 protected:
  explicit LinearLayoutGroup(Axis axis) : _along(static_cast<int>(axis)) {}

 private:
  void Arrange() override;
  bool Controls(int axis) const { return axis == 0 ? _controlWidth : _controlHeight; }
  bool Expands(int axis) const { return axis == 0 ? _expandWidth : _expandHeight; }
  float WishOf(const Node& child, int axis) const;

  int _along;
  float _spacing = 0;
  bool _controlWidth = false;
  bool _controlHeight = false;
  bool _expandWidth = false;
  bool _expandHeight = false;

  DESCRIBE(LinearLayoutGroup, LayoutGroup, _spacing, _controlWidth, _controlHeight, _expandWidth, _expandHeight)
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}

  DESCRIBE(HorizontalLayoutGroup, LinearLayoutGroup)
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}

  DESCRIBE(VerticalLayoutGroup, LinearLayoutGroup)
};

/// Equal cells, row by row: `columns` to a row, or as many as fit.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 CellSize() const { return _cellSize; }
  void SetCellSize(Vec2 size) { Change(_cellSize, size); }
  void SetColumns(int columns) { Change(_columns, columns); }
  float PreferredSize(Axis axis) override { return (Extent(Members().size()) + PaddingSize())[static_cast<int>(axis)]; }

 private:
  void Arrange() override;
  int ColumnCount() const;
  Vec2 Extent(std::size_t cells) const;

  Vec2 _cellSize{100};
  Vec2 _spacing{0};
  int _columns = 0;

  DESCRIBE(GridLayoutGroup, LayoutGroup, _cellSize, _spacing, _columns)
};

/// Gives its node the width or height that the node's other components wish for.
class ContentSizeFitter : public LayoutController {
 private:
  void Arrange() override;

  bool _horizontal = false;
  bool _vertical = false;

  DESCRIBE(ContentSizeFitter, LayoutController, _horizontal, _vertical)
};

/// Keeps its node's width over height.
class AspectRatioFitter : public LayoutController {
 public:
  enum class Mode { WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  DESCRIBE_NESTED_ENUM(Mode, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent)

  void SetAspectRatio(float ratio);

 private:
  void Arrange() override;

  Mode _mode = Mode::FitInParent;
  float _aspectRatio = 1;

  DESCRIBE(AspectRatioFitter, LayoutController, _mode, _aspectRatio)
};

}  // namespace zumi
