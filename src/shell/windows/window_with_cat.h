#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace zumi {

class Rig;

/// The mascot beside a pop-up: it enters, idles and leaves in one of three moods.
class BottomCat : public Component {
 public:
  enum class Type { Loving, Thinking, Hurray };
  DESCRIBE_NESTED_ENUM(Type, Loving, Thinking, Hurray)

  void Show();
  void Hide();
  void FitToScreen();
  std::string GetAnimationName(const std::string& base) const;

 private:
  void OnStart() override;
  Routine PlayCatIdleAnimation();

  Type _type = Type::Loving;
  Ref<Rig> _skeletonGraphic;
  bool _fitToScreen = true;
  RoutineHandle _idling;

  DESCRIBE(BottomCat, Component, _type, _skeletonGraphic, _fitToScreen)
};

/// The frame of a pop-up with the mascot: it springs in and out, and tells its owner to ignore taps meanwhile.
class WindowWithCat : public Component {
 public:
  /// For the owner's `OnCreate`.
  void Init();
  void FitToScreen();
  void PlayOpenAnimation();
  /// `onFinish` is dropped with the frame, and when the frame opens again first.
  void PlayCloseAnimation(std::function<void()> onFinish);
  bool IsTweenInProgress() const { return _isTweenInProgress; }

 private:
  void SetTweenInProgress(bool inProgress);

  Ref<Node> _window;
  Ref<BottomCat> _bottomCat;
  /// In front of its controls while the frame springs in or out.
  Ref<Node> _springCover;
  bool _fitToScreen = true;
  Vec2 _startScale{1};
  bool _isTweenInProgress = false;

  DESCRIBE(WindowWithCat, Component, _window, _bottomCat, _fitToScreen)
};

}  // namespace zumi
