#pragma once

#include <string>

#include "platform/scene/component.h"
#include "shell/utils/screen.h"

namespace zumi {

/// The canvas of a scene's corner buttons. Its template is laid out for portrait.
class SceneButtonsCanvasBase : public Component {
 public:
  static inline Ref<SceneButtonsCanvasBase> Current;
  /// Whether there is such a canvas, and its buttons have been made and fitted.
  static bool IsReady() { return Current && Current->_isReady; }

  void SetVisible(bool visible);
  /// From a template in "ZumiCore/Prefabs", whose anchors say where it sits. A missing one is logged.
  Ref<Node> CreateButton(const std::string& templateName);
  static void DestroyButtonIfExists(Ref<Node>& button);

  void FitCanvasScalerToScreen(bool changeMatchWidthOrHeightForIpad);
  /// On the longest screens, keeps the buttons clear of notches and rounded corners.
  void FitButtonsToScreen(ScreenType screenType);

 protected:
  SceneButtonsCanvasBase() = default;

  /// An override calls this too.
  void OnCreate() override { Current = this; }
  virtual void CreateDefaultButtons() {}

  bool _isReady = false;

  DESCRIBE(SceneButtonsCanvasBase, Component)
};

}  // namespace zumi
