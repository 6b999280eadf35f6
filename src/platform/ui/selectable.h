#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace zumi {

/// A control: something that can be pressed and switched off, and that shows which it is.
class Selectable : public Component, public PressHandler {
 public:
  enum class State { Normal, Pressed, Selected, Disabled };
  /// `Tint` darkens the target graphic under a finger, `Swell` also lets the node grow; both fade it when disabled.
  enum class Transition { None, Tint, Swell };
  DESCRIBE_NESTED_ENUM(Transition, None, Tint, Swell)

  /// Its own flag, and that of every canvas group around it.
  bool IsInteractable() const;
  void SetInteractable(bool interactable);
  void SetTransition(Transition transition) { _transition = transition; }
  State CurrentState() const;
  /// Reports the state if it has changed.
  void RefreshState();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  /// For a click: the control is interactable, and was so when the press began, so that a tap begun on what lay
  /// there before does not reach it.
  bool TakesClick() const { return IsInteractable() && _isPressTaken; }

  void OnEnable() override;
  void OnDisable() override;
  /// Called when the control is enabled, and whenever its state changes.
  virtual void OnStateChanged(State state);

  Transition _transition = Transition::None;

 private:
  Routine SwellTo(float target);

  bool _interactable = true;
  Ref<Graphic> _targetGraphic;  ///< By default the node's own.
  Color _disabledTint{0.9f, 0.9f, 0.9f, 0.55f};
  float _pressedSwell = 1.06f;

  bool _isPressed = false;
  /// Whether the press under way found the control interactable.
  bool _isPressTaken = false;
  std::optional<State> _reportedState;
  float _swell = 1;
  RoutineHandle _swelling;

  DESCRIBE(Selectable, Component, _interactable, _transition, _targetGraphic, _disabledTint, _pressedSwell,
           SetInteractable)
};

/// A control that is clicked. Content binds `onClick`; code subscribes to `OnClick`.
class Button : public Selectable, public ClickHandler {
 public:
  Button() { _transition = Transition::Swell; }

  Event<> OnClick;

  std::string_view BoundMethodName() const { return _onClick.Name(); }
  void OnPointerClick(const PointerEvent& event) override;

 private:
  BoundMethod _onClick;

  DESCRIBE(Button, Selectable, _onClick)
};

}  // namespace zumi
