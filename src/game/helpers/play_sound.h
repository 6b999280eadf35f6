#pragma once

#include <string>

#include "platform/scene/component.h"

namespace zumi {

/// A sound for a button or a clip's event to play.
class PlaySound : public Component {
 public:
  void Play();

 private:
  std::string _clipName;
  float _volume = 1;

  DESCRIBE(PlaySound, Component, _clipName, _volume, Play)
};

}  // namespace zumi
