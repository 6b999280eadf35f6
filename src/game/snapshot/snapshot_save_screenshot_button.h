#pragma once

#include "shell/button_base.h"

namespace zumi {

/// Saves the photo to the device's gallery, and then gives way to a tick.
class SnapshotSaveScreenshotButton : public ButtonBase {
 public:
  void OnClick() override;

 private:
  void OnSaveEnded(bool isSaved);

  Ref<Node> _vIcon;

  bool _isSaving = false;

  DESCRIBE(SnapshotSaveScreenshotButton, ButtonBase, _vIcon)
};

}  // namespace zumi
