/*
 * Collects input between frames and hands it out one frame at a time. The feeding functions append
 * to `next`, and `BeginFrame` turns that into `current`, which the frame's queries and `TakeTyped`
 * read. It also replays the pointer changes in order through `Accept`, so the held fingers and the
 * position stand as after the frame's last change. The composition is not buffered and changes at
 * once.
 */
#include "platform/ui/input.h"

#include <deque>
#include <utility>

#include "platform/core/text.h"

namespace zumi::Input {
namespace {

using Kind = PointerChange::Kind;

struct Frame {
  std::vector<PointerChange> changes;
  std::deque<Typed> typed;
  bool wasTypingTaken = false;
  std::optional<Rect> textRequest;
  bool wasPressed = false;
  bool wasReleased = false;
  bool wasBackPressed = false;
};

Frame current, next;
std::string composition;
// In the order of their presses. The front one steers `pointerPosition`; when it lifts, the next
// in line takes over.
std::vector<int> heldFingers;
Vec2 pointerPosition{0};
bool isMultiTouchEnabled = true;

/// Follows one change, and tells whether it counts.
bool Accept(const PointerChange& change) {
  const bool isHeld = std::count(heldFingers.begin(), heldFingers.end(), change.finger) > 0;
  const bool isFirst = heldFingers.empty() || heldFingers.front() == change.finger;
  switch (change.kind) {
    case Kind::Press:
      // A finger refused here never becomes held, so its later moves and its release are refused
      // as well.
      if (isHeld || (!isFirst && !isMultiTouchEnabled)) return false;
      heldFingers.push_back(change.finger);
      current.wasPressed = true;
      [[fallthrough]];
    case Kind::Move:
      if (isFirst) pointerPosition = change.value;
      return isHeld || change.kind == Kind::Press;
    case Kind::Release:
    case Kind::Cancel:
      std::erase(heldFingers, change.finger);
      current.wasReleased |= isHeld;
      return isHeld;
    case Kind::Scroll:
      break;
  }
  return true;
}

}  // namespace

Vec2 PointerPosition() { return pointerPosition; }
bool IsPointerHeld() { return !heldFingers.empty(); }
bool WasPointerPressed() { return current.wasPressed; }
bool WasPointerReleased() { return current.wasReleased; }
bool WasBackPressed() { return current.wasBackPressed; }
const std::string& Composition() { return composition; }
void AskForText(const Rect& caret) { current.textRequest = caret; }
const std::optional<Rect>& TextRequest() { return current.textRequest; }
void SetMultiTouchEnabled(bool enabled) { isMultiTouchEnabled = enabled; }

void Press(Vec2 position, int finger) { next.changes.push_back({Kind::Press, finger, position}); }
void Move(Vec2 position, int finger) { next.changes.push_back({Kind::Move, finger, position}); }
void Release(int finger) { next.changes.push_back({Kind::Release, finger}); }
void Scroll(Vec2 notches) { next.changes.push_back({Kind::Scroll, 0, notches}); }
void PressBack() { next.wasBackPressed = true; }
void PressKey(char32_t key) { next.typed.push_back({.key = key}); }
void Compose(std::string text) { composition = std::move(text); }

void Type(const std::string& text) {
  composition.clear();
  for (char32_t character : Text::DecodeUtf8(text)) PressKey(character);
}

void Paste(const std::string& text) {
  Typed paste;
  for (char32_t character : Text::DecodeUtf8(text)) {
    if (character == U'\n' || (character >= U' ' && character != Key::kDelete)) paste.pasted += character;
  }
  if (!paste.pasted.empty()) next.typed.push_back(std::move(paste));
}

std::optional<Typed> TakeTyped() {
  if (current.typed.empty()) return std::nullopt;
  // Marks that somebody reads the keyboard in this frame, which lets `BeginFrame` carry over what
  // is left.
  current.wasTypingTaken = true;
  Typed first = std::move(current.typed.front());
  current.typed.pop_front();
  return first;
}

void CancelPointers() {
  // Fingers whose press is still queued are cancelled too. One that is listed twice, or lifts
  // before its cancel, gets a surplus cancel, which `Accept` refuses since the finger is no longer
  // held.
  std::vector<int> fingers = heldFingers;
  for (const PointerChange& change : next.changes) {
    if (change.kind == Kind::Press) fingers.push_back(change.finger);
  }
  for (int finger : fingers) next.changes.push_back({Kind::Cancel, finger});
}

std::vector<PointerChange> BeginFrame() {
  // The leftovers go before the newer typing to keep the order. With "a", Tab, "b" in one frame,
  // the first field stops at Tab, and the next one finds "b" first.
  if (current.wasTypingTaken) next.typed.insert(next.typed.begin(), current.typed.begin(), current.typed.end());
  current = std::exchange(next, {});
  std::vector<PointerChange> accepted;
  for (const PointerChange& change : current.changes) {
    if (Accept(change)) accepted.push_back(change);
  }
  return accepted;
}

}  // namespace zumi::Input
