#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/motion/tweens.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace zumi {

/// One item of a circular list, on a child of the list's node. With a canvas group it fades out before it wraps around.
class ListBox : public Component {
 public:
  void Place(Vec2 position, float scale, float alpha);

  DESCRIBE(ListBox, Component)
};

/// A ring of boxes that shows one in its centre, follows a drag, and always comes to rest on a box.
class CircularList : public Component, public DragHandler {
 public:
  /// Raised with the box in the centre each time the list comes to rest.
  Event<Ref<ListBox>> OnStop;

  const std::vector<Ref<ListBox>>& Boxes() const { return _boxes; }
  /// Ends any movement. The new boxes stay where they are until `Initialize`.
  void SetBoxes(std::vector<Ref<ListBox>> boxes);
  /// Lays the boxes out, with the first in the centre.
  void Initialize();
  /// Glides the shorter way round to a box; `index` wraps. A list under a finger stays with the finger.
  void MoveTo(int index);

  /// The box nearest to the centre, or nothing when there are no boxes.
  Ref<ListBox> CenteredBox() const;
  /// -1 for a box that is not in the list.
  int IndexOf(const Ref<ListBox>& box) const;

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  void OnDisable() override { _isDragged = false; }
  int Count() const { return static_cast<int>(_boxes.size()); }
  /// How many boxes a movement of the pointer turns the ring by.
  float TurnOf(Vec2 worldDelta) const;
  void GlideTo(float position, const TweenOptions& options);
  void SetPosition(float position);

  Vec2 _spacing{300, 0};  ///< From the centre to the box with the next index.
  float _sideScale = 1;   ///< Of every box but the one in the centre.

  std::vector<Ref<ListBox>> _boxes;
  float _position = 0;  ///< The index that is in the centre, with a fraction between two boxes.
  float _positionAtPress = 0;
  bool _isDragged = false;
  TweenHandle _glide;

  DESCRIBE(CircularList, Component, _spacing, _sideScale)
};

}  // namespace zumi
