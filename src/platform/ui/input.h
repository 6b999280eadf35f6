#pragma once

#include <string>
#include <vector>

#include "platform/core/maths.h"

/// What the player does, in world units. The window or the driver feeds it in; it takes effect with the next frame.
namespace zumi::Input {

/// The first finger, or the mouse.
Vec2 PointerPosition();
bool IsPointerHeld();
/// These are about the current frame.
bool WasPointerPressed();
bool WasPointerReleased();
bool WasBackPressed();
const std::string& TypedText();

/// With multi-touch off, a finger that comes down while another is held is ignored.
void SetMultiTouchEnabled(bool enabled);

void Press(Vec2 position, int finger = 0);
void Move(Vec2 position, int finger = 0);
void Release(int finger = 0);
/// Ends every gesture without a click, as when the window loses the focus.
void CancelPointers();
/// In notches; positive y is away from the player.
void Scroll(Vec2 notches);
void PressBack();
void Type(const std::string& text);

// For the frame loop.

struct PointerChange {
  enum class Kind { Press, Move, Release, Cancel, Scroll };

  Kind kind;
  int finger = 0;
  Vec2 value{0};
};

/// Makes what was fed in current, and gives the pointers' changes in order.
std::vector<PointerChange> BeginFrame();

}  // namespace zumi::Input
