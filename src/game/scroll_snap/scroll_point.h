#pragma once

#include "game/scroll_snap/bound_property.h"
#include "platform/ui/scroll_view.h"

/// Makes a scroll view come to rest with one item in its centre. Positions are the view's normalised ones.
namespace zumi::ScrollSnap {

/// Works out the position at which a scroll view has a node in its centre.
class ScrollRectController : public Component {
 public:
  Vec2 GetCenteredNormalizedPosition(const Node& target) const;
  void CenterOn(const Node& target) { SetPosition(GetCenteredNormalizedPosition(target)); }
  /// The view's listeners hear of it, also while the view is disabled.
  void SetPosition(Vec2 position);

 private:
  Ref<ScrollView> _scrollRect;

  DESCRIBE(ScrollRectController, Component, _scrollRect)
};

/// An item on which a list can rest.
class ScrollPoint : public Component {
 public:
  Event<> OnFocus;
  Event<> OnFocusLost;
  Event<> OnDirty;

  /// The position that centres this item. It is kept until the item is resized or marked dirty.
  Vec2 ScrollPosition();
  bool Dirty() const { return _dirty || _measuredSize != GetNode().Size(); }
  void SetDirty(bool dirty);
  void RefreshPosition() { _dirty = true; }

  void Focus();
  void Defocus();

  /// Signed, in a list that scrolls one way only.
  float DistanceToPosition(Vec2 position);
  float AbsoluteDistanceToPosition(Vec2 position) { return std::abs(DistanceToPosition(position)); }
  float DistanceToFocus() { return AbsoluteDistanceToPosition(View().NormalizedPosition()); }

  Vec2 DifferenceToFocus() { return ScrollPosition() - View().NormalizedPosition(); }
  bool LeftOfFocus() { return DifferenceToFocus().x < 0; }
  bool RightOfFocus() { return DifferenceToFocus().x > 0; }
  bool BelowFocus() { return DifferenceToFocus().y < 0; }
  bool AboveFocus() { return DifferenceToFocus().y > 0; }

 protected:
  ScrollView& View() const { return *GetNode().GetComponentInParent<ScrollView>(); }

 private:
  BoundMethod _onFocus;
  BoundMethod _onFocusLost;

  Vec2 _centeredPosition{0};
  Vec2 _measuredSize{0};
  bool _dirty = true;

  DESCRIBE(ScrollPoint, Component, _onFocus, _onFocusLost)
};

/// A point that reports its distance from the centre whenever the list moves.
class DynamicScrollPoint : public ScrollPoint {
 public:
  BoundFloat OnFocusDistanceChanged{1};

  void UpdateDistance(Vec2 position) { OnFocusDistanceChanged.SetValue(AbsoluteDistanceToPosition(position)); }

 private:
  void OnCreate() override { View().OnValueChanged.Subscribe(this, &DynamicScrollPoint::UpdateDistance); }
  void OnStart() override { Start(ReportFirstDistance()); }
  Routine ReportFirstDistance();

  DESCRIBE(DynamicScrollPoint, ScrollPoint)
};

}  // namespace zumi::ScrollSnap
