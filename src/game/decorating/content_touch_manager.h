#pragma once

#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace zumi {

class ThumbnailItem;

/// Decides whose a gesture in the drawer is: upwards from a thumbnail takes its item, anything else scrolls. It has to
/// come before the scroll view among the node's components.
class ContentTouchManager : public Component, public PressHandler, public DragHandler {
 private:
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override { Release(&event); }
  void OnEndDrag(const PointerEvent&) override { EndDrag(); }
  void OnUpdate() override;

  void Release(const PointerEvent* event);
  void EndDrag();

  Ref<ThumbnailItem> _touchThumbnail;
  bool _canDrag = true;
  bool _isPointerDown = false;

  DESCRIBE(ContentTouchManager, Component)
};

/// Makes the distance that starts a drag the same to a finger on screens of any density.
class DragThresholdFixer : public Component {
 private:
  void OnStart() override;

  DESCRIBE(DragThresholdFixer, Component)
};

}  // namespace zumi
