#pragma once

#include "platform/scene/template.h"
#include "shell/scene_buttons_canvas_base.h"

namespace zumi {

/// The home screen's corner buttons: rate us and more games.
class HomeButtonsCanvas : public SceneButtonsCanvasBase {
 public:
  void CreateRateUsButton() { _rateUsButton = CreateButton("RateUsButton"); }
  void CreateMoreGamesButton() { _moreGamesButton = CreateButton("MoreGamesButton"); }
  void ClearBottomRight() { DestroyButtonIfExists(_moreGamesButton); }

 private:
  void OnCreate() override;
  void OnStart() override;
  void CreateDefaultButtons() override;

  Ref<Node> _moreGamesButton;
  Ref<Node> _rateUsButton;

  DESCRIBE(HomeButtonsCanvas, SceneButtonsCanvasBase)
};

/// Adds the corner buttons to the home screen once it has arrived and the catalogue is ready.
class HomeLayout : public Component {
 public:
  static inline Ref<HomeLayout> Instance;

  void Show() { SetCanvasVisible(true); }
  void Hide() { SetCanvasVisible(false); }
  void HideAndDestroy();

  /// A promotion claims a corner, before or after the buttons were made.
  void ClearBottomRight();
  void ClearBottomLeft() { _isClearBottomLeftCalled = true; }
  bool IsClearBottomRightCalled() const { return _isClearBottomRightCalled; }
  bool IsClearBottomLeftCalled() const { return _isClearBottomLeftCalled; }

 private:
  static constexpr float MAX_TIME_TO_WAIT = 3;

  void OnCreate() override { Instance = this; }
  void OnStart() override { Start(CreateButtonsWhenReady()); }
  Routine CreateButtonsWhenReady();
  void SetCanvasVisible(bool visible);

  TemplatePtr _canvasTemplate;
  Ref<HomeButtonsCanvas> _homeButtonsCanvas;
  bool _isClearBottomRightCalled = false;
  bool _isClearBottomLeftCalled = false;

  DESCRIBE(HomeLayout, Component, _canvasTemplate)
};

}  // namespace zumi
