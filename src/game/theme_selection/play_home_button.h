#pragma once

#include "shell/button_base.h"

namespace zumi {

/// Leads from the home screen to the themes.
class PlayHomeButton : public ButtonBase {
 public:
  void OnClick() override;

  DESCRIBE(PlayHomeButton, ButtonBase)
};

}  // namespace zumi
