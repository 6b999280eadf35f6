/*
 * Turns the pointer changes of a frame into calls on handler components. A press looks up once
 * which nodes take the press, click and drag events of its finger, and the gesture keeps them
 * until it ends; a release looks again only to decide on the click. Moves are stored as they come
 * and reported together, at the release or at the end of the frame. Gestures, the selection and
 * the settings are shared by all callers.
 */
#include "platform/ui/pointer.h"

#include <map>

#include "platform/device/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/stage.h"

namespace zumi::Pointer {
namespace {

struct Gesture {
  PointerEvent event;
  // The position up to which movement has been told, from which the next delta is measured.
  Vec2 reportedPosition;
  Ref<Node> pressed, clicked, dragged;
};

std::map<int, Gesture> gestures;
bool areEventsEnabled = true;
int dragThreshold = kDefaultDragThreshold;
Ref<Node> selected;

Ref<Node> TopmostAt(Vec2 point) {
  const std::vector<Ref<Node>> hits = Stage::Raycast(point);
  return hits.empty() ? nullptr : hits.front();
}

template <class Handler>
Ref<Node> Nearest(Ref<Node> node) {
  for (; node; node = node->Parent()) {
    for (const auto& component : node->ComponentList()) {
      if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return node;
    }
  }
  return nullptr;
}

template <class Handler>
void Send(Ref<Node> node, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
  if (!node) return;
  // The count is taken once, so a component that a handler adds to the node gets no part of this
  // event.
  for (std::size_t i = 0, count = node->ComponentList().size(); i < count; ++i) {
    Component& component = *node->ComponentList()[i];
    auto* handler = dynamic_cast<Handler*>(&component);
    if (!handler || !component.IsActiveAndEnabled()) continue;
    try {
      (handler->*method)(event);
    } catch (...) {
      // A handler that throws is reported and passed over; the node's other handlers still get the
      // event.
      ReportFault("a pointer handler", &typeid(component));
    }
  }
}

void Press(int finger, Vec2 position) {
  const Ref<Node> hit = TopmostAt(position);
  Gesture& gesture = gestures[finger] = {.event = {.position = position, .pressPosition = position, .finger = finger},
                                         .reportedPosition = position,
                                         .pressed = Nearest<PressHandler>(hit),
                                         .clicked = Nearest<ClickHandler>(hit),
                                         .dragged = Nearest<DragHandler>(hit)};
  // Runs before OnPointerDown, in which a Selectable selects itself. A press inside the selected
  // node leaves the selection alone.
  if (!hit || !selected || !hit->IsInside(*selected)) Select(nullptr);
  Send(gesture.pressed, &PressHandler::OnPointerDown, gesture.event);
  Send(gesture.dragged, &DragHandler::OnPotentialDrag, gesture.event);
}

void ReportMovement(Gesture& gesture) {
  PointerEvent& event = gesture.event;
  if (!gesture.dragged || event.position == gesture.reportedPosition) return;
  // With a threshold of 10, a press that has moved by (6, 8) is exactly 10 away and no drag yet.
  // Returning here leaves `reportedPosition` at the press, so the first delta covers the whole
  // way.
  if (!event.dragging && glm::distance(event.position, event.pressPosition) <= dragThreshold) return;

  event.delta = event.position - std::exchange(gesture.reportedPosition, event.position);
  if (!event.dragging) {
    Send(gesture.dragged, &DragHandler::OnBeginDrag, event);
    event.dragging = true;
    // A button in a scrolled list loses its click and gets its OnPointerUp now, when the list
    // takes the drag. The exchange leaves null, which Send ignores, so the release does not repeat
    // it. A node that takes both click and drag keeps its click.
    if (gesture.clicked != gesture.dragged) gesture.clicked = nullptr;
    if (gesture.pressed != gesture.dragged)
      Send(std::exchange(gesture.pressed, nullptr), &PressHandler::OnPointerUp, event);
  }
  Send(gesture.dragged, &DragHandler::OnDrag, event);
}

void Release(Gesture& gesture, bool mayClick) {
  // Movement from the same frame is not reported yet. Without this, a quick swipe would pass for a
  // click.
  ReportMovement(gesture);
  // Decided before OnPointerUp runs, since its handlers may change what lies under the pointer.
  const bool isClick = mayClick && gesture.clicked == Nearest<ClickHandler>(TopmostAt(gesture.event.position));
  Send(gesture.pressed, &PressHandler::OnPointerUp, gesture.event);
  if (isClick) Send(gesture.clicked, &ClickHandler::OnPointerClick, gesture.event);
  if (gesture.event.dragging) Send(gesture.dragged, &DragHandler::OnEndDrag, gesture.event);
}

}  // namespace

bool AreEventsEnabled() { return areEventsEnabled; }
void SetEventsEnabled(bool enabled) { areEventsEnabled = enabled; }
int DragThreshold() { return dragThreshold; }
void SetDragThreshold(int pixels) { dragThreshold = pixels; }
Ref<Node> Selected() { return selected; }

void Select(Ref<Node> node) {
  if (selected == node) return;
  // The exchange comes first, so both controls work out their state from the new selection.
  for (const Ref<Node>& changed : {std::exchange(selected, node), node}) {
    if (const Ref<Selectable> control = changed ? changed->GetComponent<Selectable>() : nullptr)
      control->RefreshState();
  }
}

bool Reaches(Vec2 point, const Node& node) {
  const Ref<Node> hit = areEventsEnabled ? TopmostAt(point) : nullptr;
  return Nearest<PressHandler>(hit) == &node || Nearest<ClickHandler>(hit) == &node ||
         Nearest<DragHandler>(hit) == &node;
}

Ref<Node> Cover(Node& parent) {
  const Ref<Node> cover = Node::Create("Cover", &parent);
  const Rect screen = parent.LocalToWorld().Inverse().Bounds(Screen::Bounds());
  cover->SetSize(screen.Size());
  cover->SetLocalPosition(screen.Center());
  cover->AddComponent<NonDrawingGraphic>();
  return cover;
}

void Dispatch(const std::vector<Input::PointerChange>& changes) {
  using Kind = Input::PointerChange::Kind;
  for (const Input::PointerChange& change : changes) {
    const auto gesture = gestures.find(change.finger);
    if (change.kind == Kind::Press) {
      if (areEventsEnabled) Press(change.finger, change.value);
    } else if (change.kind == Kind::Scroll) {
      const PointerEvent event{.position = Input::PointerPosition(), .delta = change.value};
      if (areEventsEnabled) Send(Nearest<WheelHandler>(TopmostAt(event.position)), &WheelHandler::OnWheel, event);
    } else if (gesture != gestures.end() && change.kind == Kind::Move) {
      // Only stored: moves to 4, 9 and 15 in one frame give one report, at 15.
      gesture->second.event.position = change.value;
    } else if (gesture != gestures.end()) {
      // Also runs with events off, so that a drag gets its end, but then without a click.
      Release(gesture->second, areEventsEnabled && change.kind == Kind::Release);
      gestures.erase(gesture);
    }
  }
  for (auto& [finger, gesture] : gestures) ReportMovement(gesture);
}

}  // namespace zumi::Pointer
