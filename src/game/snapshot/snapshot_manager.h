#pragma once

#include "platform/scene/component.h"

namespace zumi {

class Image;
class LocalizedText;
class RawImage;
class SnapshotAnimatorBase;
class SnapshotFitToScreenBase;

/// Makes the snapshot screen's layout for this class of screen.
class SnapshotSpawner : public Component {
 private:
  void OnCreate() override;

  Ref<Node> _canvas;

  DESCRIBE(SnapshotSpawner, Component, _canvas)
};

/// Shows the photo in its frame, and lets go of it when the screen closes.
class SnapshotScreenshot : public Component {
 public:
  void SetScreenshot();

 private:
  void OnDestroy() override;

  Ref<RawImage> _screenshotImage;
  Ref<Image> _screenshotFrame;

  DESCRIBE(SnapshotScreenshot, Component, _screenshotImage, _screenshotFrame)
};

/// Can replace the layout's own headline by the one that came with the end-of-session cards.
class SnapshotLocalization : public Component {
 public:
  /// Waits for those cards. The layouts do not ask for it, so their headline never changes while it shows.
  Routine LocalizeHeadline();

 private:
  Ref<LocalizedText> _headline;

  DESCRIBE(SnapshotLocalization, Component, _headline)
};

/// The end of a play. Nothing can be tapped until everything has appeared.
class SnapshotManager : public Component {
 public:
  void OnHomeButtonClick();

 private:
  void OnStart() override { Start(Present()); }
  Routine Present();

  Ref<Node> _rateUsWidget;
  Ref<SnapshotScreenshot> _screenshot;
  Ref<SnapshotFitToScreenBase> _fitToScreen;
  Ref<SnapshotAnimatorBase> _animator;
  Ref<SnapshotLocalization> _localization;

  DESCRIBE(SnapshotManager, Component, _rateUsWidget, _screenshot, _fitToScreen, _animator, _localization,
           OnHomeButtonClick)
};

/// Hides the screen while the catalogue is open on top of it.
class SnapshotCanvasesToggler : public Component {
 private:
  void OnCreate() override;
  void SetVisible(bool visible);

  DESCRIBE(SnapshotCanvasesToggler, Component)
};

}  // namespace zumi
