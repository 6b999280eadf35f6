#pragma once

#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "shell/utils/screen.h"

// Components that place their node once, by the class of the screen. A scale of 0 or less changes nothing.
namespace zumi {

/// Sets a scale for the orientation, and multiplies it by one for the screen's shape.
class TransformScaler : public Component {
 public:
  void FixScale();
  void SetScale(float scale);
  void ScaleBy(float scale);

 private:
  void OnCreate() override { FixScale(); }

  float _scaleWide = 0;
  float _scaleVeryWide = 0;
  float _scaleTall = 0;
  float _scaleVeryTall = 0;
  float _scaleDefaultLandscape = 1;
  float _scaleDefaultPortrait = 1;

  DESCRIBE(TransformScaler, Component, _scaleWide, _scaleVeryWide, _scaleTall, _scaleVeryTall, _scaleDefaultLandscape,
           _scaleDefaultPortrait)
};

/// One anchored position and one scale for each of the six screen classes.
class UniversalRectTransfromToScreen : public Component {
 public:
  Event<> OnApplyCompleted;

  void ApplyValuesForCurrentScreen();
  /// For a parent that moves the node on from its place in the same frame: places it now, and its first run then
  /// leaves it where it is.
  void EnsureApplied() {
    if (!_isApplied) ApplyValuesForCurrentScreen();
  }
  void SetScale(float scale);
  void SetAnchoredPosition(Vec2 position) { GetNode().SetAnchoredPosition(position); }

  /// Both take effect in the next frame.
  void Editor_SaveValuesForCurrentScreen();
  void Editor_ApplyValuesForCurrentScreen();

 private:
  struct Values {
    Vec2& position;
    float& scale;
  };

  void OnStart() override { EnsureApplied(); }
  Values CurrentValues();

  Vec2 _positionPortrait{0}, _positionTall{0}, _positionVeryTall{0};
  float _scalePortrait = 0, _scaleTall = 0, _scaleVeryTall = 0;
  Vec2 _positionLandscape{0}, _positionWide{0}, _positionVeryWide{0};
  float _scaleLandscape = 0, _scaleWide = 0, _scaleVeryWide = 0;
  bool _isApplied = false;

  DESCRIBE(UniversalRectTransfromToScreen, Component, _positionPortrait, _positionTall, _positionVeryTall,
           _scalePortrait, _scaleTall, _scaleVeryTall, _positionLandscape, _positionWide, _positionVeryWide,
           _scaleLandscape, _scaleWide, _scaleVeryWide)
};

/// One anchored position for each screen class of one orientation. On the other it logs an error.
class PositionToScreen : public Component {
 public:
  Event<> OnApplyCompleted;

  void ApplyValuesForCurrentScreen();
  void SetPosition(Vec2 position) { GetNode().SetAnchoredPosition(position); }

 private:
  void OnStart() override { ApplyValuesForCurrentScreen(); }
  virtual std::optional<Vec2> PositionFor(ScreenType screen) const = 0;

  DESCRIBE(PositionToScreen, Component)
};

class PositionToLandscapeScreen : public PositionToScreen {
 private:
  std::optional<Vec2> PositionFor(ScreenType screen) const override;

  Vec2 _tablet{0}, _wide{0}, _veryWide{0};

  DESCRIBE(PositionToLandscapeScreen, PositionToScreen, _tablet, _wide, _veryWide)
};

class PositionToPortraitScreen : public PositionToScreen {
 private:
  std::optional<Vec2> PositionFor(ScreenType screen) const override;

  Vec2 _tablet{0}, _tall{0}, _veryTall{0};

  DESCRIBE(PositionToPortraitScreen, PositionToScreen, _tablet, _tall, _veryTall)
};

}  // namespace zumi
