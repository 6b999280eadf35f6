#pragma once

#include "platform/scene/component.h"

namespace zumi {

/// Adapts a snapshot layout to a screen that is squarer than the one it was drawn for.
class SnapshotFitToScreenBase : public Component {
 public:
  virtual void FitToScreen() = 0;

  DESCRIBE(SnapshotFitToScreenBase, Component)
};

/// Shrinks the photo.
class SnapshotFitToScreenLandscape : public SnapshotFitToScreenBase {
 public:
  void FitToScreen() override;

 private:
  Ref<Node> _screenshot;

  DESCRIBE(SnapshotFitToScreenLandscape, SnapshotFitToScreenBase, _screenshot)
};

/// Shrinks the whole canvas.
class SnapshotFitToScreenPortrait : public SnapshotFitToScreenBase {
 public:
  void FitToScreen() override;

  DESCRIBE(SnapshotFitToScreenPortrait, SnapshotFitToScreenBase)
};

}  // namespace zumi
