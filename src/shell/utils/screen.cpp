/*
 * Classifies the screen by its current size. Nothing is cached, so the answers follow a rotation
 * or a resize.
 */
#include "shell/utils/screen.h"

#include "platform/device/screen.h"
#include "shell/constants.h"

namespace zumi::Utils {

using namespace Constants::AspectRatios;

float GetScreenAspectRatio() { return Screen::Aspect(); }
bool IsLandscape() { return Screen::Height() < Screen::Width(); }
bool IsPortrait() { return Screen::Width() < Screen::Height(); }
bool IsWideScreen() { return GetScreenAspectRatio() >= WIDE_SCREEN; }
bool IsVeryWideScreen() { return GetScreenAspectRatio() >= VERY_WIDE_SCREEN; }
bool IsTallScreen() { return GetScreenAspectRatio() <= TALL_SCREEN; }
bool IsVeryTallScreen() { return GetScreenAspectRatio() <= VERY_TALL_SCREEN; }

ScreenType GetScreenType() {
  // The order matters: a very wide screen also passes the test for wide, so the narrower class
  // comes first. What is landscape but not wide is a tablet. The portrait half works the same way,
  // and a square screen falls through to its end.
  if (IsVeryWideScreen()) return ScreenType::VeryWide;
  if (IsWideScreen()) return ScreenType::Wide;
  if (IsLandscape()) return ScreenType::LandscapeTablet;
  if (IsVeryTallScreen()) return ScreenType::VeryTall;
  return IsTallScreen() ? ScreenType::Tall : ScreenType::PortraitTablet;
}

}  // namespace zumi::Utils
