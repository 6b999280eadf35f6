/*
 * Turns a point's distance from the centre into visible strength, or into an on/off state.
 * Subclasses only decide what the strength is applied to.
 */
#include "game/scroll_snap/focus_effects.h"

#include "platform/ui/canvas.h"

namespace zumi::ScrollSnap {

REGISTER_COMPONENT(BaseFocusEffect)
REGISTER_COMPONENT(CanvasGroupFocusEffect)
REGISTER_COMPONENT(SizeDeltaFocusEffect)
REGISTER_COMPONENT(FocusSwitch)

void BaseFocusEffect::OnStart() {
  BoundFloat& distance = _dynamicScrollPoint->OnFocusDistanceChanged;
  distance.Subscribe(this, &BaseFocusEffect::CalculateEffectStrength);
  // Applies the present distance at once, without waiting for the list to move.
  CalculateEffectStrength(distance.Value());
}

void BaseFocusEffect::CalculateEffectStrength(float distance) {
  // With the default settings a distance of 0.15 gives a nearness of 0.5 and a strength of 0.75.
  // From 0.3 on, the strength stays at its minimum.
  const float nearness = distance < _minEffectDistance ? 1 - distance / _minEffectDistance : 0;
  SetEffect(Easing::EasingFunctions::Function(_interpolation)(_minEffectValue, _maxEffectValue, nearness));
}

void CanvasGroupFocusEffect::SetEffect(float strength) { _canvasGroup->SetAlpha(strength); }

void SizeDeltaFocusEffect::SetEffect(float strength) {
  const Vec2 size = _referenceSize * Vec2(_useX ? strength : 1, _useY ? strength : 1);
  _rectTransform->SetLocalScale(size / _rectTransform->SizeDelta());
}

void FocusSwitch::OnCreate() {
  _scrollPoint->OnFocusDistanceChanged.Subscribe(this, [this](float distance) {
    // SetValue tells listeners even of an equal value, so only real changes are passed on.
    if (const bool isNear = distance < _switchDistance; isNear != OnSwitchState.Value()) OnSwitchState.SetValue(isNear);
  });
}

}  // namespace zumi::ScrollSnap
