#pragma once

#include "platform/ui/scroll_view.h"

namespace zumi {

/// A scroll view inside another, to which it hands the drags that run across its own direction.
class InnerScrollRect : public ScrollView {
 public:
  void OnPotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

 private:
  void OnCreate() override;
  bool BelongsToParent(Vec2 movement) const;

  Ref<ScrollView> _parentScrollRect;
  bool _isAffectingParent = false;

  DESCRIBE(InnerScrollRect, ScrollView)
};

}  // namespace zumi
