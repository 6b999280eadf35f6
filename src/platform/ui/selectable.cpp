/*
 * Works out a control's state from its flags, the canvas groups around it and the pointer's
 * selection, and shows it by tint and swell. Presses, selection changes and enabling all lead to
 * RefreshState, which passes on only a state that differs from the last one reported.
 */
#include "platform/ui/selectable.h"

#include "platform/core/clock.h"
#include "platform/ui/canvas.h"

namespace zumi {
namespace {

constexpr Color kPressedTint{0.92f, 0.9f, 0.94f};
constexpr float kSwellSeconds = 0.08f;

}  // namespace

REGISTER_COMPONENT(Selectable)
REGISTER_COMPONENT(Button)

bool Selectable::IsInteractable() const {
  for (Ref<Node> node = GetNode(); node; node = node->Parent()) {
    const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>();
    if (group && group->IsEnabled() && !group->IsInteractable()) return false;
  }
  return _interactable;
}

void Selectable::SetInteractable(bool interactable) {
  _interactable = interactable;
  // The flag is already cleared, so the refresh that Select causes finds the control disabled.
  if (!interactable && Pointer::Selected() == &GetNode()) Pointer::Select(nullptr);
  RefreshState();
}

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (_isPressed) return State::Pressed;
  return Pointer::Selected() == &GetNode() ? State::Selected : State::Normal;
}

void Selectable::RefreshState() {
  if (!IsActiveAndEnabled()) return;
  const State state = CurrentState();
  if (std::exchange(_reportedState, state) != state) OnStateChanged(state);
}

void Selectable::OnPointerDown(const PointerEvent&) {
  _isPressed = true;
  _isPressTaken = IsInteractable();
  // Select refreshes the control too; `_isPressed` is set before it, so the control goes straight
  // to Pressed without showing Selected.
  if (_isPressTaken) Pointer::Select(GetNode());
  RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  _isPressed = false;
  RefreshState();
}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
  _isPressed = false;
  // With no state on record, the next enabling reports one even if it is the same.
  _reportedState.reset();
  _swelling.Stop();
  if (std::exchange(_swell, 1) != 1) GetNode().SetSwell(1);
}

void Selectable::OnStateChanged(State state) {
  if (_transition == Transition::None) return;
  if (const Ref<Graphic> graphic = _targetGraphic ? _targetGraphic : GetComponent<Graphic>()) {
    graphic->SetTint(state == State::Pressed    ? kPressedTint
                     : state == State::Disabled ? _disabledTint
                                                : Color::White());
  }
  if (_transition != Transition::Swell) return;
  // The new routine starts from the present `_swell`, so a release halfway through does not jump.
  _swelling.Stop();
  if (const float target = state == State::Pressed ? _pressedSwell : 1; target != _swell)
    _swelling = Start(SwellTo(target));
}

Routine Selectable::SwellTo(float target) {
  const float from = _swell;
  for (float t = 0; t < 1;) {
    co_await NextFrame();
    // Capped at 1 so that the last step lands on the target: frames of 0.03 seconds give 0.375,
    // 0.75 and 1.
    t = std::min(1.f, t + Time::Delta() / kSwellSeconds);
    GetNode().SetSwell(_swell = std::lerp(from, target, t));
  }
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!TakesClick()) return;
  _onClick();
  OnClick.Raise();
}

}  // namespace zumi
