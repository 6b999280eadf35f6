#pragma once

#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace zumi {

/// Hears the app pause, resume and quit, and tells the framework's managers in a fixed order.
class AppLifecycleListener : public Component {
 public:
  static inline Ref<AppLifecycleListener> Instance;

  /// For games: raised after the managers have been told.
  static inline Event<> OnGamePauseAction;
  static inline Event<> OnGameResumeAction;

  /// Pauses and resumes so far, also those that no manager was told of.
  static int ApplicationPauseCounter() { return _pauseCounter; }
  static bool IsApplicationQuitting() { return _isQuitting; }

 private:
  void OnCreate() override;
  void OnApplicationPause(bool paused);
  void Pause();
  void Resume();

  static inline int _pauseCounter = 0;
  static inline bool _isQuitting = false;

  DESCRIBE(AppLifecycleListener, Component)
};

}  // namespace zumi
