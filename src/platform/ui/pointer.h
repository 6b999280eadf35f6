#pragma once

#include <vector>

#include "platform/scene/node.h"
#include "platform/ui/input.h"

namespace zumi {

/// Where a gesture stands, in world units.
struct PointerEvent {
  Vec2 position{0};
  Vec2 pressPosition{0};
  /// The movement since the last drag event; for the first, since the press. For the wheel, notches.
  Vec2 delta{0};
  bool dragging = false;
  int finger = 0;
};

// A component takes pointer events by deriving from these. An event goes to the nearest node, from the topmost hit
// graphic upwards, that has an enabled handler of its kind, and there to every such handler.

class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}

 protected:
  ~PressHandler() = default;
};

class ClickHandler {
 public:
  virtual void OnPointerClick(const PointerEvent&) = 0;

 protected:
  ~ClickHandler() = default;
};

class DragHandler {
 public:
  /// A press that may become a drag of this node.
  virtual void OnPotentialDrag(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~DragHandler() = default;
};

class WheelHandler {
 public:
  virtual void OnWheel(const PointerEvent&) = 0;

 protected:
  ~WheelHandler() = default;
};

/// Turns what the pointer does into events. `Stage::Raycast` tells what lies under a point.
namespace Pointer {

/// While off, no new gesture begins; one that is under way still ends. Each scene begins with it on.
bool AreEventsEnabled();
void SetEventsEnabled(bool enabled);

/// The second tap of a double tap comes within this of the first. What opens under a finger takes no tap for as long,
/// for such a tap was meant for what lay there before.
constexpr float kDoubleTapSeconds = 0.3f;

/// A bare graphic over the whole screen, in front of `parent`'s other children, on which a press begins and goes
/// nowhere: the controls under it take no tap while it lies there, and keep their look. Destroying it ends that.
Ref<Node> Cover(Node& parent);

/// Pixels that a press has to move to become a drag. A scene that replaces the others begins with the default.
constexpr int kDefaultDragThreshold = 10;
int DragThreshold();
void SetDragThreshold(int pixels);

/// The control that was pressed last, until something else is.
Ref<Node> Selected();
void Select(Ref<Node> node);

/// Whether a press at `point` would reach a handler of `node`.
bool Reaches(Vec2 point, const Node& node);

/// Called by the frame loop.
void Dispatch(const std::vector<Input::PointerChange>& changes);

}  // namespace Pointer
}  // namespace zumi
