#pragma once

#include "platform/scene/component.h"

namespace zumi {

class LayoutGroup;

/// Mirrors where its node's children lie, once, when the language is written from right to left.
class FlipLayout : public Component {
 public:
  void Flip();

 private:
  void OnCreate() override;
  void FlipGroup(LayoutGroup& group);

  bool _gridChildAlignment = false;

  DESCRIBE(FlipLayout, Component, _gridChildAlignment)
};

/// Spares a child of a `FlipLayout` some or all of the mirroring.
class FlipParams : public Component {
 public:
  struct FlipParam {
    bool dontFlip = false;
    bool dontChangeAnchor = false;
    bool dontChangePivot = false;
    bool dontChangePosition = false;

    DESCRIBE_RECORD(FlipParam, (), dontFlip, dontChangeAnchor, dontChangePivot, dontChangePosition)
  };

  FlipParam param;

  DESCRIBE(FlipParams, Component, param)
};

}  // namespace zumi
