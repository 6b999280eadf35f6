/*
 * Picks scales and positions by the orientation and class of the screen and writes them to the
 * node. `TransformScaler` combines two factors when it is created; the others look up their values
 * at start and then raise `OnApplyCompleted`.
 */
#include "shell/fitting/screen_fitting.h"

#include "platform/core/log.h"
#include "shell/utils/timers.h"

namespace zumi {

REGISTER_COMPONENT(TransformScaler)
REGISTER_COMPONENT(UniversalRectTransfromToScreen)
REGISTER_COMPONENT(PositionToScreen)
REGISTER_COMPONENT(PositionToLandscapeScreen)
REGISTER_COMPONENT(PositionToPortraitScreen)

void TransformScaler::FixScale() {
  if (Utils::IsLandscape()) {
    // The default comes first because it replaces the scale, and the factor for the shape then
    // multiplies it: 1.2 and then 0.5 give 0.6. With a default of 0 the node's own scale is the
    // base, so a repeated `FixScale` could multiply it again.
    SetScale(_scaleDefaultLandscape);
    if (Utils::IsWideScreen()) ScaleBy(Utils::IsVeryWideScreen() ? _scaleVeryWide : _scaleWide);
  } else if (Utils::IsPortrait()) {
    SetScale(_scaleDefaultPortrait);
    if (Utils::IsTallScreen()) ScaleBy(Utils::IsVeryTallScreen() ? _scaleVeryTall : _scaleTall);
  }
}

void TransformScaler::SetScale(float scale) {
  if (scale > 0) GetNode().SetLocalScale(Vec2(scale));
}

void TransformScaler::ScaleBy(float scale) {
  if (scale > 0) GetNode().SetLocalScale(GetNode().LocalScale() * scale);
}

UniversalRectTransfromToScreen::Values UniversalRectTransfromToScreen::CurrentValues() {
  const ScreenType screen = Utils::GetScreenType();
  if (screen == ScreenType::Tall) return {_positionTall, _scaleTall};
  if (screen == ScreenType::VeryTall) return {_positionVeryTall, _scaleVeryTall};
  if (screen == ScreenType::LandscapeTablet) return {_positionLandscape, _scaleLandscape};
  if (screen == ScreenType::Wide) return {_positionWide, _scaleWide};
  if (screen == ScreenType::VeryWide) return {_positionVeryWide, _scaleVeryWide};
  // `PortraitTablet` ends up here, as the one class without a test above.
  return {_positionPortrait, _scalePortrait};
}

void UniversalRectTransfromToScreen::ApplyValuesForCurrentScreen() {
  const Values values = CurrentValues();
  SetScale(values.scale);
  // Unlike the scale, a position has no value that means unset: (0, 0) is applied as well.
  SetAnchoredPosition(values.position);
  // Set before the event, so that a subscriber calling `EnsureApplied` does not start another
  // round.
  _isApplied = true;
  OnApplyCompleted.Raise();
}

void UniversalRectTransfromToScreen::SetScale(float scale) {
  if (scale > 0) GetNode().SetLocalScale(Vec2(scale));
}

void UniversalRectTransfromToScreen::Editor_SaveValuesForCurrentScreen() {
  Utils::ExecuteNextFrame(this, [this] {
    // The members are references to the fields of the current class, so assigning to them stores
    // the node's values there. Only the x scale is kept: a node scaled to (2, 3) comes back as (2,
    // 2).
    const Values values = CurrentValues();
    values.position = GetNode().AnchoredPosition();
    values.scale = GetNode().LocalScale().x;
  });
}

void UniversalRectTransfromToScreen::Editor_ApplyValuesForCurrentScreen() {
  Utils::ExecuteNextFrame(this, [this] { ApplyValuesForCurrentScreen(); });
}

void PositionToScreen::ApplyValuesForCurrentScreen() {
  const ScreenType screen = Utils::GetScreenType();
  if (const std::optional<Vec2> position = PositionFor(screen)) {
    SetPosition(*position);
  } else {
    // The node stays where it is, yet the event below is still raised.
    Log::Error("No case found for screenType[{}]", EnumName(screen));
  }
  OnApplyCompleted.Raise();
}

std::optional<Vec2> PositionToLandscapeScreen::PositionFor(ScreenType screen) const {
  if (screen == ScreenType::LandscapeTablet) return _tablet;
  if (screen == ScreenType::Wide) return _wide;
  if (screen == ScreenType::VeryWide) return _veryWide;
  return std::nullopt;
}

std::optional<Vec2> PositionToPortraitScreen::PositionFor(ScreenType screen) const {
  if (screen == ScreenType::PortraitTablet) return _tablet;
  if (screen == ScreenType::Tall) return _tall;
  if (screen == ScreenType::VeryTall) return _veryTall;
  return std::nullopt;
}

}  // namespace zumi
