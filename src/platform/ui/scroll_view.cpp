/*
 * Moves the content by changing its anchored position, with distances measured in the viewport's
 * space. During a drag OnDrag places the content, and OnUpdate learns its speed from the movement;
 * afterwards OnUpdate carries it on through Coast. ContentBounds and Overshoot decide where the
 * ends are for dragging, wheel and coasting alike. OnUpdate compares positions once a frame, so it
 * also reports moves made elsewhere.
 */
#include "platform/ui/scroll_view.h"

#include "platform/core/clock.h"
#include "platform/ui/layout.h"

namespace zumi {
namespace {

constexpr float kRestingSpeed = 1;
constexpr float kRestingDistance = 0.05f;

/// How far the content follows a finger that is `beyond` its end.
float Stretch(float beyond, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result nears the view's size but does not pass it: 100 beyond the end of a view of 100
  // gives about 35.
  return std::copysign((1 - 1 / (std::abs(beyond) * 0.55f / viewSize + 1)) * viewSize, beyond);
}

/// One step of a critically damped spring that is `distance` from its rest. Gives the movement.
float Spring(float distance, float& speed, float springSeconds, float seconds) {
  // Solves the motion exactly for the step instead of adding up forces, so a long frame does not
  // make it swing out. From rest, 10 away, with 0.1 for the spring and a step of 0.05, it moves
  // about 2.6.
  const float stiffness = 2 / std::max(springSeconds, 1e-3f);
  const float decay = std::exp(-stiffness * seconds);
  const float drift = (speed - stiffness * distance) * seconds;
  speed = (speed - stiffness * drift) * decay;
  return distance + (drift - distance) * decay;
}

}  // namespace

REGISTER_COMPONENT(ScrollView)

void ScrollView::SetAxes(bool horizontal, bool vertical) {
  _horizontal = horizontal;
  _vertical = vertical;
}

Rect ScrollView::ContentBounds() const {
  const Rect bounds =
      _content->Parent() == &Viewport()
          ? Affine::From(_content->LocalPosition(), 0, _content->LocalScale()).Bounds(_content->LocalRect())
          : Viewport().LocalToWorld().Inverse().Bounds(_content->WorldBounds());
  // Content of 60 in a view of 100 lacks 40. With a pivot of 0 all of it is added on the right, so
  // the content rests at the left end; with 0.5 each side gets 20.
  const Vec2 lacking = glm::max(Viewport().Size() - bounds.Size(), Vec2(0));
  return Rect::Between(bounds.Min() - lacking * _content->Pivot(), bounds.Max() + lacking * (1.f - _content->Pivot()));
}

Vec2 ScrollView::Overshoot(Vec2 shift) const {
  if (_movement == Movement::Unrestricted) return Vec2(0);
  const Rect view = Viewport().LocalRect(), content = ContentBounds();
  // For a view from 0 to 100 and content from -20 to 180, a shift of 30 would leave a gap of 10 at
  // the left, so the result is -10. Content is at least as large as the view, so only one end can
  // lack at a time.
  return glm::min(view.Min() - content.Min() - shift, Vec2(0)) + glm::max(view.Max() - content.Max() - shift, Vec2(0));
}

void ScrollView::MoveContent(Vec2 shift) {
  shift *= Vec2(_horizontal, _vertical);
  if (shift != Vec2(0)) _content->SetAnchoredPosition(_content->AnchoredPosition() + shift);
}

Vec2 ScrollView::NormalizedPosition() const {
  const Rect view = Viewport().LocalRect(), content = ContentBounds();
  const Vec2 hidden = content.Size() - view.Size(), passed = view.Min() - content.Min();
  return {hidden.x > kRestingDistance ? passed.x / hidden.x : 0, hidden.y > kRestingDistance ? passed.y / hidden.y : 0};
}

void ScrollView::SetNormalizedPosition(int axis, float position) {
  // The content's size may wait for a layout pass, and the position is a share of that size.
  Layout::Update();
  const Rect view = Viewport().LocalRect(), content = ContentBounds();
  Vec2 anchored = _content->AnchoredPosition();
  anchored[axis] += (view.Min() - position * (content.Size() - view.Size()) - content.Min())[axis];
  _content->SetAnchoredPosition(anchored);
  _velocity[axis] = 0;
}

void ScrollView::OnPotentialDrag(const PointerEvent&) { StopMovement(); }

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  _isDragging = true;
  _pointerStart = Viewport().ToLocal(event.position);
  _contentStart = _content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!_isDragging) return;
  // Measured from where the drag began, not from the last event, so stretching does not add up and
  // the content keeps its place under the finger.
  Vec2 shift = _contentStart + Viewport().ToLocal(event.position) - _pointerStart - _content->AnchoredPosition();
  const Vec2 overshoot = Overshoot(shift);
  shift += overshoot;
  if (_movement == Movement::Elastic) {
    // The shift now ends exactly at the edge. Overshoot points back inside, so subtracting its
    // stretched length lets the content hang out a little.
    shift -= Vec2(Stretch(overshoot.x, Viewport().Size().x), Stretch(overshoot.y, Viewport().Size().y));
  }
  MoveContent(shift);
}

void ScrollView::OnEndDrag(const PointerEvent&) { _isDragging = false; }

void ScrollView::OnWheel(const PointerEvent& event) {
  Vec2 shift = -event.delta * _wheelStep;
  // Most mice have one wheel, so it also serves a list that only runs sideways.
  if (!_vertical && std::abs(shift.y) > std::abs(shift.x)) shift.x = -shift.y;
  StopMovement();
  // The wheel stops at the ends even when the movement is elastic.
  MoveContent(shift + Overshoot(shift));
}

void ScrollView::OnDisable() {
  // A disabled component gets no OnEndDrag, so the flag would otherwise stay set.
  _isDragging = false;
  StopMovement();
}

Vec2 ScrollView::Coast(float seconds) {
  const Vec2 overshoot = Overshoot(Vec2(0));
  Vec2 shift(0);
  for (int axis : {0, 1}) {
    float& speed = _velocity[axis];
    if (_movement == Movement::Elastic && std::abs(overshoot[axis]) > kRestingDistance) {
      shift[axis] = Spring(overshoot[axis], speed, _elasticity, seconds);
    } else {
      // The power makes the loss independent of the frame rate: at a rate of 0.135, a speed of
      // 1000 is about 367 after half a second.
      speed = _inertia && std::abs(speed) > kRestingSpeed ? speed * std::pow(_decelerationRate, seconds) : 0;
      shift[axis] = speed * seconds;
    }
  }
  if (_movement == Movement::Clamped) shift += Overshoot(shift);
  return shift;
}

void ScrollView::OnUpdate() {
  const float seconds = Time::Delta();
  if (!_content || seconds <= 0) return;
  _velocity *= Vec2(_horizontal, _vertical);
  if (!_isDragging) {
    MoveContent(Coast(seconds));
  } else if (_inertia) {
    // Blends over about a tenth of a second, so one uneven frame does not set the speed of the
    // throw, and a finger held still lets it die away.
    _velocity = Lerp(_velocity, (_content->AnchoredPosition() - _lastPosition) / seconds, Clamp01(seconds * 10));
  }
  const Vec2 position = _content->AnchoredPosition();
  if (std::exchange(_lastPosition, position) != position) OnValueChanged.Raise(NormalizedPosition());
}

}  // namespace zumi
