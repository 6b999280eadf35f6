#pragma once

#include "platform/scene/component.h"

namespace zumi {

/// Lines a scroll view's cards up along the screen's longer side, with room to centre the first and the last.
class ThemeListLayout : public Component {
 private:
  void OnCreate() override;

  float _columnPitch = 0;
  float _rowPitch = 0;
  float _rowScale = 1;

  DESCRIBE(ThemeListLayout, Component, _columnPitch, _rowPitch, _rowScale)
};

}  // namespace zumi
