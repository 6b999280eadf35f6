#pragma once

#include "platform/scene/template.h"
#include "shell/scene_buttons_canvas_base.h"

namespace zumi {

class EndSessionCardsController;

/// The framework's part of the snapshot screen: the carousel or, with the setting `useNewEndSession` off, the
/// more-games button and the corners for widgets.
class EndSessionCanvas : public SceneButtonsCanvasBase {
 public:
  void ClearBottomLeft() { DestroyButtonIfExists(_moreGamesButton); }

  Ref<EndSessionCardsController> MyCardsController;

 private:
  void OnCreate() override;
  void OnStart() override { Start(FillWhenReady()); }
  Routine FillWhenReady();
  void CreateDefaultButtons() override;
  void InstantiateCardsController();
  void InstantiateCreativeWidgetsArea();

  TemplatePtr _widgetAreasTemplate;

  Ref<Node> _moreGamesButton;
  bool _useNewEndSession = false;

  DESCRIBE(EndSessionCanvas, SceneButtonsCanvasBase, _widgetAreasTemplate)
};

/// Adds the end-of-session canvas to the snapshot screen.
class EndSessionLayout : public Component {
 public:
  static inline Ref<EndSessionLayout> Instance;

  /// The carousel of the current screen, if it has one.
  static Ref<EndSessionCardsController> FindCarousel();

  void Show() { SetCanvasVisible(true); }
  void Hide() { SetCanvasVisible(false); }
  void HideAndDestroy();

  /// A promotion claims the corner, before or after its button was made.
  void ClearBottomLeft();
  bool IsClearBottomLeftCalled() const { return _isClearBottomLeftCalled; }

  Ref<EndSessionCanvas> MyEndSessionCanvas;

 private:
  void OnCreate() override { Instance = this; }
  void OnStart() override { MyEndSessionCanvas = Instantiate<EndSessionCanvas>(_canvasTemplate); }
  void SetCanvasVisible(bool visible);

  TemplatePtr _canvasTemplate;
  bool _isClearBottomLeftCalled = false;

  DESCRIBE(EndSessionLayout, Component, _canvasTemplate)
};

}  // namespace zumi
