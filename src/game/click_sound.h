#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace zumi {

/// Plays a sound as soon as its node is pressed.
class ClickSound : public Component, public PressHandler {
 private:
  void OnPointerDown(const PointerEvent& event) override;

  std::string _clipName;
  float _volume = 1;

  DESCRIBE(ClickSound, Component, _clipName, _volume)
};

}  // namespace zumi
