#pragma once

#include "platform/ui/selectable.h"

namespace zumi {

/// The whisk: it sways with the finger, and the mixture moves on a stage for every so much stirring.
class Whiper : public Selectable, public DragHandler {
 public:
  static inline Event<> OnChangeMixtureStage;

  void Destroy() { GetNode().Destroy(); }

 private:
  void OnStart() override { Start(SilenceWhenStill()); }
  void OnDrag(const PointerEvent& event) override;
  Routine SilenceWhenStill();
  float GetLocalX(Vec2 pointer) const;
  static float GetWhiperZRotation(float localX) { return localX / -10; }

  int _onDragCallsCount = 0;

  DESCRIBE(Whiper, Selectable)
};

}  // namespace zumi
