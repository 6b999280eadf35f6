#pragma once

#include <vector>

#include "game/game_data.h"
#include "game/scroll_snap/scroll_focus_controller.h"
#include "shell/button_base.h"

namespace zumi {

class Canvas;

/// A theme's card: a tap brings it to the centre, and a tap there opens it.
class SelectThemeButton : public ButtonBase {
 public:
  GameTheme Theme() const { return static_cast<GameTheme>(_index); }
  void FocusOnMe(Ref<ScrollSnap::ScrollPoint> current);
  void OnClick() override;

 private:
  void OnCreate() override;

  int _index = 0;

  Ref<ScrollSnap::DynamicScrollPoint> _dynamicScrollPoint;
  Ref<ScrollSnap::ScrollFocusController> _theScrollFocusController;

  DESCRIBE(SelectThemeButton, ButtonBase, _index)
};

/// The theme screen. It greets each visit with the theme that was proposed, or else with the next in turn.
class SelectThemeManager : public Component {
 public:
  static inline Ref<SelectThemeManager> Instance;

  void OpenTheme(int themeIndex);
  void PlaySwipeSound(Ref<ScrollSnap::ScrollPoint> from, const ScrollSnap::ScrollPoint& to);

 private:
  void OnCreate() override;
  void OnStart() override { Start(Enter()); }

  void OnCoreAdditiveSceneOpen(const std::string& sceneName);
  void OnCoreAdditiveSceneClose(const std::string& sceneName);
  void OnBeforeSnapToScrollPoint(ScrollSnap::ScrollPoint& scrollPoint);
  Routine Enter();
  void ShowEnterSceneTween();

  Ref<ScrollSnap::ScrollFocusController> _scrollFocusController;
  std::vector<Ref<SelectThemeButton>> _buttons;
  Ref<Canvas> _canvas;

  DESCRIBE(SelectThemeManager, Component, _scrollFocusController, _buttons, _canvas)
};

}  // namespace zumi
