#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace zumi {

/// Fades a modal in that has just opened. Its controls take no tap begun before it is all there: such a tap was meant
/// for what lay under it, as the second of a double tap is.
void AppearUnderTheFinger(Node& modal);

/// Something modal that the window layer opens from a template.
class Window : public Component {
 public:
  static inline Event<Ref<Window>> OnWindowOpenEvent;
  /// Raised when a window starts closing.
  static inline Event<Ref<Window>> OnWindowCloseEvent;
  /// By now the window no longer counts as open.
  static inline Event<Ref<Window>> OnWindowDestroyEvent;

  /// Plays its sound, and makes it appear under the finger.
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
