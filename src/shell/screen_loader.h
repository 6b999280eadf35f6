#pragma once

#include <memory>
#include <string>

#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace zumi {

class Canvas;
struct SceneLoad;

enum class ScreenTransition { None, Slide };
/// The side from which the new screen comes in.
enum class ScreenTransitionDirection { Left, Right };

/// Changes scenes while the old one stays on show. Both scenes need a root named "Canvas"; its first child is the
/// screen that slides. A request made during a transition, or from a scene without that root, is ignored.
class ScreenLoader : public Component {
 public:
  static inline Ref<ScreenLoader> instance;

  /// Both carry the caller's `objectToMove`. It dies with the old canvas unless a listener of the end moves it out.
  static inline Event<Ref<Node>> OnStartLoadingScreenCallback;
  static inline Event<Ref<Node>> OnEndLoadingScreenCallback;

  void MoveToScene(const std::string& sceneName, ScreenTransitionDirection direction, float duration,
                   ScreenTransition transition, Ref<Node> objectToMove = nullptr);
  /// A scene later in the build order comes in from the right, any other from the left.
  void MoveToScene(int sceneIndex, float duration, ScreenTransition transition, Ref<Node> objectToMove = nullptr);

  bool IsLoadingScreen() const { return _isLoadingScreen; }
  float Progress() const;

 private:
  void OnCreate() override { BecomeSingleInstance(instance); }

  Routine Transition(std::string sceneName, ScreenTransitionDirection direction, float duration,
                     ScreenTransition transition);
  Routine Slide(ScreenTransitionDirection direction, float duration);
  void DidEndLoadingScreen();

  bool _isLoadingScreen = false;
  Ref<Canvas> _currentCanvas;
  Ref<Canvas> _nextCanvas;
  Ref<Node> _objectToMove;
  std::shared_ptr<const SceneLoad> _async;

  DESCRIBE(ScreenLoader, Component)
};

}  // namespace zumi
