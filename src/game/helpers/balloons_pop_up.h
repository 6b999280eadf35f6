#pragma once

#include "platform/scene/component.h"

namespace zumi {

class Collider;

/// Lets a tap pop the particles of its node, by holding a collider to the spot for a moment.
class BalloonsPopUp : public Component {
 private:
  void OnStart() override;
  void OnUpdate() override;
  Routine ClickColider();

  Ref<Collider> _mouseColl;

  DESCRIBE(BalloonsPopUp, Component, _mouseColl)
};

}  // namespace zumi
