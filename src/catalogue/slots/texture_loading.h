#pragma once

#include "platform/scene/component.h"

namespace zumi {

/// Stands in for a picture that is on its way: a panel that a shine sweeps across once a second.
class TextureLoading : public Component {
 public:
  void Show() { GetNode().SetActive(true); }
  void Hide() { GetNode().SetActive(false); }

 private:
  void OnUpdate() override;

  Ref<Node> _shine;

  DESCRIBE(TextureLoading, Component, _shine)
};

}  // namespace zumi
