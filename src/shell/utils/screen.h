#pragma once

#include "platform/core/describe.h"

namespace zumi {

enum class ScreenType { LandscapeTablet, Wide, VeryWide, PortraitTablet, Tall, VeryTall };
DESCRIBE_ENUM(ScreenType, LandscapeTablet, Wide, VeryWide, PortraitTablet, Tall, VeryTall)

inline bool IsLandscape(ScreenType type) { return type >= ScreenType::LandscapeTablet && type <= ScreenType::VeryWide; }
inline bool IsPortrait(ScreenType type) { return type >= ScreenType::PortraitTablet && type <= ScreenType::VeryTall; }
inline bool IsTablet(ScreenType type) {
  return type == ScreenType::LandscapeTablet || type == ScreenType::PortraitTablet;
}

namespace Utils {

/// Width divided by height.
float GetScreenAspectRatio();
/// A ratio on a threshold belongs to the more extreme class, and a square screen is a portrait tablet.
ScreenType GetScreenType();

/// A square screen is neither.
bool IsLandscape();
bool IsPortrait();

/// A very wide screen is also wide, and a very tall one also tall.
bool IsWideScreen();
bool IsVeryWideScreen();
bool IsTallScreen();
bool IsVeryTallScreen();

}  // namespace Utils
}  // namespace zumi
