#pragma once

#include "platform/core/maths.h"

/// The device's screen, fixed for the run. World units are its pixels, with the origin at the bottom left.
namespace zumi::Screen {

Vec2i Size();
inline int Width() { return Size().x; }
inline int Height() { return Size().y; }
inline Rect Bounds() { return {0, 0, static_cast<float>(Width()), static_cast<float>(Height())}; }
inline float Aspect() { return Bounds().width / Bounds().height; }
float Dpi();

void Configure(Vec2i size, float dpi);

}  // namespace zumi::Screen
