#pragma once

#include <optional>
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

/// The editing keys, which travel among the typed characters and so keep their order.
namespace Key {
constexpr char32_t kBackspace = '\b', kDelete = 0x7F, kEnter = '\n', kTab = '\t', kBackTab = 0x19;
constexpr char32_t kLeft = 0x02, kRight = 0x06, kUp = 0x10, kDown = 0x0E, kHome = 0x01, kEnd = 0x05;
}  // namespace Key

/// One typed character or editing key, or all that one paste brings, so that a field can take a paste whole or not at
/// all.
struct Typed {
  char32_t key = 0;       ///< 0 for a paste.
  std::u32string pasted;  ///< With its line breaks as U'\n', and no other control characters.
};

/// What was typed or pasted next. What a frame leaves untaken is dropped, unless a field has just passed the keyboard
/// on.
std::optional<Typed> TakeTyped();
/// What an input method has put together so far, and not yet typed.
const std::string& Composition();
/// The field being edited asks in every frame, so that an input method knows to come up, and where.
void AskForText(const Rect& caret);
const std::optional<Rect>& TextRequest();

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
void PressKey(char32_t key);
/// As Ctrl+V: the text arrives as one, and nothing in it acts as a key.
void Paste(const std::string& text);
void Compose(std::string text);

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
