#pragma once

#include <string>

#include "platform/scene/component.h"

namespace zumi {

class LocalizedText;

/// A toast that pops up and goes away by itself.
class ZumiNotification : public Component {
 public:
  /// Starts afresh, also while an earlier text is showing.
  void Show(const std::string& massage);
  void CloseWindow();

 private:
  void OnCreate() override;
  void OnEnable() override;
  Routine CloseLater();
  Routine ShrinkAway();

  Ref<Node> _window;
  Ref<LocalizedText> _massage;
  Vec2 _startScale{0};
  RoutineHandle _autoCloseRoutine;

  DESCRIBE(ZumiNotification, Component, _window, _massage, CloseWindow)
};

/// Asks, in the phone's own dialog, whether to leave the app.
class AndroidDialog : public Component {
 public:
  void ShowDialog();

 private:
  /// Each time it shows, because it lives through changes of language.
  void TakeTexts();

  std::string mTitle;
  std::string mMessage;
  std::string mYes;
  std::string mNo;

  DESCRIBE(AndroidDialog, Component)
};

/// Turns clockwise for as long as it shows.
class ClickBlockerLoadingCircle : public Component {
 private:
  void OnEnable() override { GetNode().SetLocalRotation(0); }
  void OnUpdate() override;

  DESCRIBE(ClickBlockerLoadingCircle, Component)
};

}  // namespace zumi
