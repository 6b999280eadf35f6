/*
 * Holds the screen's size and density, 1080 by 1920 at 320 until `Configure` replaces both.
 */
#include "platform/device/screen.h"

namespace zumi::Screen {
namespace {

Vec2i screenSize{1080, 1920};
float screenDpi = 320;

}  // namespace

Vec2i Size() { return screenSize; }
float Dpi() { return screenDpi; }

void Configure(Vec2i size, float dpi) {
  screenSize = size;
  screenDpi = dpi;
}

}  // namespace zumi::Screen
