#pragma once

#include "game/easing/easing_functions.h"
#include "game/scroll_snap/scroll_point.h"

namespace zumi {
class CanvasGroup;
}

namespace zumi::ScrollSnap {

/// Something that grows stronger as a point nears the centre of its list.
class BaseFocusEffect : public Component {
 private:
  void OnStart() override;
  void CalculateEffectStrength(float distance);
  virtual void SetEffect(float /*strength*/) {}

  Ref<DynamicScrollPoint> _dynamicScrollPoint;
  float _minEffectDistance = 0.3f;
  float _minEffectValue = 0.5f;
  float _maxEffectValue = 1;
  Easing::EasingTypes _interpolation = Easing::EasingTypes::Linear;

  DESCRIBE(BaseFocusEffect, Component, _dynamicScrollPoint, _minEffectDistance, _minEffectValue, _maxEffectValue,
           _interpolation)
};

class CanvasGroupFocusEffect : public BaseFocusEffect {
 private:
  void SetEffect(float strength) override;

  Ref<CanvasGroup> _canvasGroup;

  DESCRIBE(CanvasGroupFocusEffect, BaseFocusEffect, _canvasGroup)
};

/// Scales a node so that it shows at the reference size times the strength.
class SizeDeltaFocusEffect : public BaseFocusEffect {
 private:
  void SetEffect(float strength) override;

  Ref<Node> _rectTransform;
  bool _useX = true;
  bool _useY = true;
  Vec2 _referenceSize{100};

  DESCRIBE(SizeDeltaFocusEffect, BaseFocusEffect, _rectTransform, _useX, _useY, _referenceSize)
};

/// Is on while a point is near the centre of its list.
class FocusSwitch : public Component {
 public:
  BoundBool OnSwitchState;

 private:
  void OnCreate() override;

  Ref<DynamicScrollPoint> _scrollPoint;
  float _switchDistance = 0.1f;

  DESCRIBE(FocusSwitch, Component, _scrollPoint, _switchDistance)
};

}  // namespace zumi::ScrollSnap
