#pragma once

#include <vector>

#include "platform/ui/selectable.h"

namespace zumi {

class Rig;

/// A control that starts the rate-us flow, and goes away when that is hidden for good.
class RateUsControl : public Selectable, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override;
  void HideRateUsButton() { GetNode().Destroy(); }

 protected:
  RateUsControl() { _transition = Transition::Swell; }

 private:
  void OnCreate() override;
  void OnStateChanged(State state) override { DoStateTransition(state); }
  void DoStateTransition(State state);
  /// The parts that darken under a finger, besides the control's own picture.
  virtual std::vector<Ref<Graphic>> Decorations() const = 0;

  float _pressedness = 0;

  DESCRIBE(RateUsControl, Selectable)
};

/// The home screen's button: a shine sweeps across it and its heart beats.
class RateUsButton : public RateUsControl {
 private:
  void OnStart() override { Start(PlayAnimation()); }
  Routine PlayAnimation();
  std::vector<Ref<Graphic>> Decorations() const override { return {_heart}; }

  Ref<Node> _shine;
  Ref<Graphic> _heart;

  DESCRIBE(RateUsButton, RateUsControl, _shine, _heart)
};

/// The snapshot screen's control, with the waving cat.
class RateUsWidget : public RateUsControl {
 private:
  void OnStart() override;
  std::vector<Ref<Graphic>> Decorations() const override { return _graphics; }

  Ref<Rig> _cat;
  std::vector<Ref<Graphic>> _graphics;

  DESCRIBE(RateUsWidget, RateUsControl, _cat, _graphics)
};

}  // namespace zumi
