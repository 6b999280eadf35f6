#pragma once

#include "platform/motion/collider.h"
#include "platform/ui/selectable.h"

namespace zumi {

/// A sprinkle on the cupcake: it can be moved, and falls off the screen when it is tapped or let go elsewhere.
class DragDropItem : public Selectable, public ClickHandler, public DragHandler, public ContactHandler {
 private:
  void OnStart() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnContactStay(Collider& other) override;
  void OnContactExit(Collider& other) override;
  void DropDown();

  float _speed = 7000;

  Ref<Node> _character;  ///< Holds the placed sprinkles.
  Ref<Node> _screen;     ///< Holds this one while it is dragged.
  int _siblingIndex = 0;
  bool _isInsideCol = false;

  DESCRIBE(DragDropItem, Selectable, _speed)
};

}  // namespace zumi
