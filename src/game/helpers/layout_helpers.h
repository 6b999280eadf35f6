#pragma once

#include "platform/scene/component.h"

namespace zumi {

/// Scales the image on its node evenly, until it covers a parent of the screen's shape.
class ExpandBgByScale : public Component {
 private:
  void OnStart() override;

  DESCRIBE(ExpandBgByScale, Component)
};

/// The same by the node's size, so that its children keep their scale.
class ExpandBgBySizeDelta : public Component {
 private:
  void OnStart() override;

  DESCRIBE(ExpandBgBySizeDelta, Component)
};

/// Scales its node to a screen area: Y fits the height, X only enlarges to the width, and XY does both in turn.
class FitContentToScreen : public Component {
 public:
  enum class EffectType { XY, X, Y };
  DESCRIBE_NESTED_ENUM(EffectType, XY, X, Y)

  /// A `recToConsider` without width stands for the node's own rectangle. Gives the scale.
  static float Run(Node& transformToScale, const Node& screen, Rect recToConsider, EffectType effectType);

 private:
  void OnStart() override { Run(GetNode(), *_screen, GetNode().LocalRect(), _effectType); }

  Ref<Node> _screen;
  EffectType _effectType = EffectType::XY;

  DESCRIBE(FitContentToScreen, Component, _screen, _effectType)
};

/// Moves its node on thin and very thin screens.
class TallScreenPositioner : public Component {
 private:
  void OnCreate() override;

  Vec2 _positionThin{0};
  Vec2 _positionVaryThin{0};

  DESCRIBE(TallScreenPositioner, Component, _positionThin, _positionVaryThin)
};

/// Shrinks its node on thin and very thin screens.
class TallScreenScaler : public Component {
 private:
  void OnCreate() override;

  float _scaleThin = 0.94f;
  float _scaleVaryThin = 0.84f;
  bool _changeAnchoredPosition = true;

  DESCRIBE(TallScreenScaler, Component, _scaleThin, _scaleVaryThin, _changeAnchoredPosition)
};

}  // namespace zumi
