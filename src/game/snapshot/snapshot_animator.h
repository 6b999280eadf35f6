#pragma once

#include <functional>
#include <vector>

#include "platform/scene/component.h"

namespace zumi {

/// A snapshot layout's way of appearing.
class SnapshotAnimatorBase : public Component {
 public:
  virtual void Animate(std::function<void()> onFinish) = 0;

  DESCRIBE(SnapshotAnimatorBase, Component)
};

/// A flash, the photo gliding to its place, then the buttons popping in one after another.
class SnapshotAnimator : public SnapshotAnimatorBase {
 public:
  void Animate(std::function<void()> onFinish) override;

 private:
  Routine FlashWhiteCover();
  void PopIn(const std::vector<Ref<Node>>& elements, std::function<void()> onFinish);

  std::vector<Ref<Node>> _playnextButtons;
  Ref<Node> _screenshot;
  Ref<Node> _rateusWidget;
  Ref<Node> _screenshotButton;
  Ref<Node> _homeButton;
  Ref<Node> _playNextHeadline;
  Ref<Node> _whiteCover;

  DESCRIBE(SnapshotAnimator, SnapshotAnimatorBase, _playnextButtons, _screenshot, _rateusWidget, _screenshotButton,
           _homeButton, _playNextHeadline, _whiteCover)
};

}  // namespace zumi
