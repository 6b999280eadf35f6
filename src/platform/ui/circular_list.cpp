/*
 * Shows boxes as a ring around one fractional position, and lays them all out again whenever it
 * changes. Drags move the position directly; letting go or calling MoveTo starts a glide to a
 * whole number. During a glide the position may leave the range of indices, and it is wrapped back
 * when the glide ends, just before OnStop is raised.
 */
#include "platform/ui/circular_list.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/ui/canvas.h"

namespace zumi {
namespace {

constexpr TweenOptions kTurn{.time = 0.6f, .ease = Ease::InOutCubic};
constexpr TweenOptions kSnap{.time = 0.35f, .ease = Ease::OutCubic};
/// A swipe of this part of a box is enough to reach the next: small hands make small swipes.
constexpr float kSwipe = 0.12f;
/// Over this part of a box, the one on the far side of the ring fades away.
constexpr float kFadeDistance = 0.5f;

// The remainder of a negative number is negative in C++, hence the second step: for -1 of 5 it is
// -1, then 4. `count` must be above zero.
int Wrap(int index, int count) { return (index % count + count) % count; }

}  // namespace

REGISTER_COMPONENT(ListBox)
REGISTER_COMPONENT(CircularList)

void ListBox::Place(Vec2 position, float scale, float alpha) {
  GetNode().SetAnchoredPosition(position);
  GetNode().SetLocalScale(Vec2(scale));
  if (const Ref<CanvasGroup> group = GetComponent<CanvasGroup>()) {
    group->SetAlpha(alpha);
    group->SetBlocksRaycasts(alpha > 0.5f);
  }
}

void CircularList::SetBoxes(std::vector<Ref<ListBox>> boxes) {
  // Stopped first, so that a running glide cannot move the new boxes or raise OnStop for them.
  _glide.Stop();
  _isDragged = false;
  _position = 0;
  _boxes = std::move(boxes);
}

void CircularList::Initialize() {
  _glide.Stop();
  SetPosition(0);
}

void CircularList::MoveTo(int index) {
  if (_boxes.empty() || _isDragged) return;
  // The signed shortest way: with 5 boxes, going from 0 to 4 gives -1, one step back.
  const float distance = std::remainder(index - _position, static_cast<float>(Count()));
  // Where both ways are as long, it is the way that the index points.
  const bool isTie = std::abs(distance) == Count() / 2.f;
  // With 4 boxes at position 0, index 6 yields -2 from the remainder; as the index lies ahead, the
  // tie turns that into 2.
  GlideTo(std::round(_position + (isTie ? std::copysign(distance, index - _position) : distance)), kTurn);
}

Ref<ListBox> CircularList::CenteredBox() const {
  return _boxes.empty() ? nullptr : _boxes[Wrap(static_cast<int>(std::lround(_position)), Count())];
}

int CircularList::IndexOf(const Ref<ListBox>& box) const {
  const auto found = std::find(_boxes.begin(), _boxes.end(), box);
  return found == _boxes.end() ? -1 : static_cast<int>(found - _boxes.begin());
}

void CircularList::OnBeginDrag(const PointerEvent&) {
  if (_boxes.empty()) return;
  _glide.Stop();
  _isDragged = true;
  _positionAtPress = _position;
}

void CircularList::OnDrag(const PointerEvent& event) {
  if (_isDragged) SetPosition(_position + TurnOf(event.delta));
}

void CircularList::OnEndDrag(const PointerEvent&) {
  // The flag is already clear if the list was disabled or given new boxes during the drag, and
  // then no glide starts.
  if (!std::exchange(_isDragged, false)) return;
  const float travel = _position - _positionAtPress;
  const bool isSwipe = std::abs(travel) > kSwipe && std::abs(travel) < 1;
  // From 2, a drag to 2.2 is a swipe and goes on to 3, while 2.1 falls back to 2. After a whole
  // box or more, the nearest one wins.
  GlideTo(!isSwipe ? std::round(_position) : travel > 0 ? std::ceil(_position) : std::floor(_position), kSnap);
}

float CircularList::TurnOf(Vec2 worldDelta) const {
  const Vec2 delta = GetNode().LocalToWorld().Inverse().Vector(worldDelta);
  // Projects the movement onto the spacing, which must not be zero. The sign is reversed because
  // pulling the boxes back brings on the next: with spacing (300, 0), a drag of -150 turns the
  // ring by 0.5.
  return -glm::dot(delta, _spacing) / glm::dot(_spacing, _spacing);
}

void CircularList::GlideTo(float position, const TweenOptions& options) {
  _glide.Stop();
  _glide = Tweens::Value(
      GetNode(), _position, position, [this](float value) { SetPosition(value); }, options);
  _glide.Then(this, [this, position] {
    SetPosition(static_cast<float>(Wrap(static_cast<int>(position), Count())));
    OnStop.Raise(CenteredBox());
  });
}

void CircularList::SetPosition(float position) {
  _position = position;
  for (int i = 0; i < Count(); ++i) {
    const float offset = std::remainder(i - position, static_cast<float>(Count()));
    const float distance = std::abs(offset);
    // Hides the jump from one end to the other. With 5 boxes it happens at distance 2.5: alpha is
    // 1 up to distance 2, 0.5 at 2.25 and 0 at 2.5.
    const float alpha = Clamp01((Count() / 2.f - distance) / kFadeDistance);
    if (_boxes[i]) _boxes[i]->Place(_spacing * offset, Lerp(1, _sideScale, Clamp01(distance)), alpha);
  }
}

}  // namespace zumi
