#pragma once

#include "platform/scene/component.h"

namespace zumi {

/// What a click on the `Button` of the same node does.
class ButtonBase : public Component {
 public:
  virtual void OnClick() = 0;

 protected:
  /// An override calls this too.
  void OnCreate() override;

  DESCRIBE(ButtonBase, Component)
};

}  // namespace zumi
