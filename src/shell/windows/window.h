#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace zumi {

/// Something modal that the window layer opens from a template.
class Window : public Component {
 public:
  static inline Event<Ref<Window>> OnWindowOpenEvent;
  /// Raised when a window starts closing.
  static inline Event<Ref<Window>> OnWindowCloseEvent;
  /// By now the window no longer counts as open.
  static inline Event<Ref<Window>> OnWindowDestroyEvent;

  void OnWindowOpen();
  /// Announces the closing. An override calls this first, and `CloseWindowEnd` at once or after its animation.
  virtual void CloseWindow();
  void CloseWindowEnd();
  void PlaySound(const std::string& soundName);

 protected:
  Window() = default;

  void OnDestroy() override;

  std::string _openWindowSoundName;
  /// Empty for the default of the settings; "__NO_SOUND__" for none.
  std::string _closeWindowSoundName;

  DESCRIBE(Window, Component, _openWindowSoundName, _closeWindowSoundName, CloseWindow, CloseWindowEnd)
};

/// A window that is gone as soon as it is closed.
class PlainWindow : public Window {
 public:
  void CloseWindow() override;

  DESCRIBE(PlainWindow, Window)
};

}  // namespace zumi
