/*
 * Loads a scene while the old canvas stays visible, then swaps the canvases, with a slide if
 * wanted. MoveToScene keeps the old canvas alive and starts the load, and the Transition routine
 * waits for it, slides and finishes. The loading flag covers that whole stretch and turns away
 * further requests. The new canvas becomes the current one, ready for the next move.
 */
#include "shell/screen_loader.h"

#include "platform/core/log.h"
#include "platform/motion/tweens.h"
#include "platform/scene/scenes.h"
#include "platform/ui/canvas.h"

namespace zumi {

REGISTER_COMPONENT(ScreenLoader)

namespace {

Ref<Canvas> GetCurrentCanvas() {
  const Ref<Node> root = Scenes::Active()->Find("Canvas");
  return root ? root->GetComponent<Canvas>() : nullptr;
}

Ref<Node> ScreenOf(const Ref<Canvas>& canvas) {
  return canvas && canvas->GetNode().ChildCount() > 0 ? canvas->GetNode().Child(0) : nullptr;
}

}  // namespace

void ScreenLoader::MoveToScene(const std::string& sceneName, ScreenTransitionDirection direction, float duration,
                               ScreenTransition transition, Ref<Node> objectToMove) {
  if (_isLoadingScreen) return;
  // Looked up when there is no canvas from an earlier move.
  if (!_currentCanvas) _currentCanvas = GetCurrentCanvas();
  if (!_currentCanvas) return;

  // Must come before the load, which would otherwise take the canvas away with its scene.
  _currentCanvas->GetNode().KeepAcrossScenes();
  _isLoadingScreen = true;
  _async = Scenes::LoadAsync(sceneName);
  _objectToMove = std::move(objectToMove);
  Start(Transition(sceneName, direction, duration, transition));
}

void ScreenLoader::MoveToScene(int sceneIndex, float duration, ScreenTransition transition, Ref<Node> objectToMove) {
  using enum ScreenTransitionDirection;
  // From scene 2 to 5 the new screen comes from the right; from 5 to 2, or to 5 again, from the
  // left.
  const bool isForward = Scenes::Active()->BuildIndex() < sceneIndex;
  MoveToScene(Scenes::NameAt(sceneIndex), isForward ? Right : Left, duration, transition, std::move(objectToMove));
}

// Reads 0 before the first load and keeps the last load's value afterwards.
float ScreenLoader::Progress() const { return _async ? _async->progress : 0; }

// The name is taken by value, because the routine outlives the call and a reference could dangle.
Routine ScreenLoader::Transition(std::string sceneName, ScreenTransitionDirection direction, float duration,
                                 ScreenTransition transition) {
  co_await Until([this] { return _async->isDone; });

  // A failed load raises neither callback, and the old canvas stays current.
  if (_async->hasFailed) {
    // The old scene is still loaded, and takes its canvas back.
    if (_currentCanvas) _currentCanvas->GetNode().SetParent(nullptr);
  } else {
    // The new scene is active by now, so the same lookup finds its canvas.
    _nextCanvas = GetCurrentCanvas();
    if (!ScreenOf(_nextCanvas)) {
      Log::Error("Scene [{}] has no root named Canvas with a screen in it", sceneName);
    } else if (transition == ScreenTransition::Slide) {
      co_await Slide(direction, duration);
    }
    DidEndLoadingScreen();
  }
  _objectToMove = nullptr;
  _isLoadingScreen = false;
}

Routine ScreenLoader::Slide(ScreenTransitionDirection direction, float duration) {
  const Ref<Node> oldScreen = ScreenOf(_currentCanvas), newScreen = ScreenOf(_nextCanvas);
  const float side = direction == ScreenTransitionDirection::Right ? 1 : -1;
  if (_currentCanvas) _nextCanvas->SetSortingOrder(_currentCanvas->SortingOrder() + 1);
  // For a width of 800 and Right, the new screen starts at 800 and the old one leaves to -800;
  // Left mirrors both. It is placed before the callback, so listeners find it at its start.
  newScreen->SetLocalPosition({side * newScreen->Size().x, 0});
  OnStartLoadingScreenCallback.Raise(_objectToMove);

  if (oldScreen) Tweens::MoveXTo(oldScreen, -side * oldScreen->Size().x, {.time = duration});
  // Waited for, not called back from: the tween dies without a word if another scene is loaded meanwhile.
  const TweenHandle entrance = Tweens::MoveXTo(newScreen, 0, {.time = duration});
  while (entrance.IsRunning()) co_await NextFrame();
}

void ScreenLoader::DidEndLoadingScreen() {
  if (_currentCanvas) _currentCanvas->GetNode().Destroy();
  _currentCanvas = _nextCanvas;
  // Without a canvas in the new scene there is no end callback, and the next move looks for one
  // again.
  if (!_currentCanvas) return;
  _currentCanvas->SetSortingOrder(_currentCanvas->SortingOrder() - 1);
  OnEndLoadingScreenCallback.Raise(_objectToMove);
}

}  // namespace zumi
