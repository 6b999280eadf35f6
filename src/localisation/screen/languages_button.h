#pragma once

#include "shell/button_base.h"

namespace zumi {

class Image;

/// Shows the current country's flag, and opens the languages screen on top of the scene.
class LanguagesButton : public ButtonBase {
 public:
  void OnClick() override;

 private:
  void OnStart() override;

  Ref<Image> _flag;

  DESCRIBE(LanguagesButton, ButtonBase, _flag)
};

}  // namespace zumi
