/*
 * Edits a line or block of text through a label. Focus is the pointer's selection, which
 * `OnUpdate` polls: the first focused frame creates the caret, and the first unfocused one ends
 * the edit. In between, `TakeTyping` applies the frame's keys to a decoded copy of the text, and
 * `Show` rebuilds the label, the placeholder and the caret from the result. `_caretIndex` counts
 * decoded characters, not bytes, and `_caret` doubles as the sign that an edit is under way.
 */
#include "platform/ui/input_field.h"

#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/media/letters.h"
#include "platform/scene/scenes.h"
#include "platform/ui/image.h"

namespace zumi {
namespace {

constexpr char32_t kMask = U'•';
constexpr float kCaretWidth = 4;
constexpr double kBlinkSeconds = 0.53;
constexpr float kFarAway = 1e6f;

/// A joiner, a variation selector or a tag (as in the flag of Scotland) changes how the character before it is drawn.
bool ChangesTheOneBefore(char32_t c) {
  return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0020 && c <= 0xE007F) ||
         (c >= 0xE0100 && c <= 0xE01EF);
}

/// Nothing is kept that does not show: no control, and no format character that leans on nothing. Only a field of
/// several lines keeps a line break.
bool IsKept(char32_t c, bool followsACharacter, bool isMultiLine) {
  if (c == U'\n') return isMultiLine;
  return !IsInvisible(c) || (ChangesTheOneBefore(c) && followsACharacter);
}

}  // namespace

REGISTER_COMPONENT(InputField)

void InputField::SetText(const std::string& text) {
  std::u32string accepted;
  _caretIndex = 0;
  // Passes through the same filter and limit as typing, so a text that is too long is cut here,
  // where a paste would be refused. `_caretIndex` is the insertion point and ends up behind the
  // last character kept.
  for (char32_t character : Text::DecodeUtf8(text)) Insert(character, accepted);
  // `std::exchange` returns the old text, while the right side is a reference that is read only
  // after the assignment, so this compares old with new.
  const bool hasChanged = std::exchange(_text, Text::EncodeUtf8(accepted)) != _text;
  Show();
  if (hasChanged) OnValueChanged.Raise(Text());
}

bool InputField::IsFocused() const { return IsActiveAndEnabled() && Pointer::Selected() == &GetNode(); }

void InputField::Focus() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  Pointer::Select(GetNode());
  _caretIndex = Text::CharacterCount(_text);
}

void InputField::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (IsFocused()) MoveCaretTo(_label->GetNode().ToLocal(event.position));
}

void InputField::OnCreate() {
  // Tags must stay plain characters, or the caret's index in the text would not match the label's.
  _label->SetRichText(false);
  _label->SetBestFit(false);
  _label->SetWrap(_multiLine);
  _label->SetReordersRightToLeft(true);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  if (Pointer::Selected() == &GetNode()) Pointer::Select(nullptr);
  EndEdit();
  Selectable::OnDisable();
}

void InputField::OnUpdate() {
  // Costs nothing for a field at rest, as `EndEdit` returns at once without a caret.
  if (!IsFocused()) return EndEdit();
  if (!_caret) {
    _caret = Node::Create("Caret", _label->GetNode())->AddComponent<Image>();
    _caret->SetRaycastTarget(false);
    _blinkStart = Time::SinceStart();
  }
  TakeTyping();
  // Asked again because the typing may have submitted the text or moved the focus on.
  IsFocused() ? Show() : EndEdit();
}

void InputField::TakeTyping() {
  // All keys of the frame work on this copy, so `OnValueChanged` is raised at most once here, and
  // not at all when the keys cancel each other out.
  std::u32string text = Text::DecodeUtf8(_text);
  bool isSubmitted = false;
  while (const std::optional<Input::Typed> typed = Input::TakeTyped()) {
    _blinkStart = Time::SinceStart();
    if (!typed->key) {
      Paste(typed->pasted, text);
      continue;
    }
    isSubmitted = typed->key == Input::Key::kEnter && !_multiLine && _onSubmit.method;
    // Leaving the loop early keeps the remaining typing untaken, for the field that has the
    // keyboard next.
    if (isSubmitted || !Apply(typed->key, text)) break;
  }
  if (std::exchange(_text, Text::EncodeUtf8(text)) != _text) OnValueChanged.Raise(Text());
  // The new text is stored by now, so the bound method reads it. The selection is cleared before
  // the call, so a method that focuses a field is not undone.
  if (isSubmitted) {
    Pointer::Select(nullptr);
    _onSubmit();
  }
}

bool InputField::Apply(char32_t key, std::u32string& text) {
  namespace Key = Input::Key;
  // The label still shows the text as of the last `Show`. Earlier keys of this frame must reach it
  // before a line or column is measured. The mask has as many characters as the text, so the index
  // fits both.
  const auto caret = [&] {
    _label->SetText(Text::EncodeUtf8(_password ? std::u32string(text.size(), kMask) : text));
    return _label->CaretBefore(_caretIndex);
  };
  switch (key) {
    // An emoji of several characters, or a letter with its marks, is deleted and passed over as one.
    case Key::kBackspace: {
      const std::size_t begin = PreviousCharacterEdge(text, _caretIndex);
      text.erase(begin, _caretIndex - begin);
      _caretIndex = begin;
      break;
    }
    case Key::kDelete:
      text.erase(_caretIndex, NextCharacterEdge(text, _caretIndex) - _caretIndex);
      break;
    case Key::kLeft:
      _caretIndex = PreviousCharacterEdge(text, _caretIndex);
      break;
    case Key::kRight:
      _caretIndex = NextCharacterEdge(text, _caretIndex);
      break;
    case Key::kHome:
    case Key::kEnd:
      // `IndexNearest` weighs height before width, so a point far to the side at the caret's
      // height finds the end of this very line.
      MoveCaretTo({key == Key::kHome ? -kFarAway : kFarAway, caret().Center().y});
      break;
    case Key::kUp:
    case Key::kDown:
      // Heights are fractions of the caret's own, with 0.5 as its centre, so these points lie one
      // caret height above and below it. For a caret from -40 to 0 they are at 20 and -60.
      MoveCaretTo(caret().At({0, key == Key::kUp ? 1.5f : -0.5f}));
      break;
    case Key::kEnter:
      if (_multiLine) {
        Insert(U'\n', text);
        break;
      }
      [[fallthrough]];
    case Key::kTab:
    case Key::kBackTab:
      FocusNeighbour(key == Key::kBackTab ? -1 : 1);
      // When no other field can take a turn, the focus comes back to this one and the typing goes
      // on.
      return IsFocused();
    default:
      Insert(key, text);
  }
  return true;
}

void InputField::Insert(char32_t character, std::u32string& text) {
  if (!IsKept(character, _caretIndex > 0, _multiLine)) return;
  // The limit counts code points, so a letter with a separate combining mark uses up two.
  if (_characterLimit > 0 && std::ssize(text) >= _characterLimit) return;
  text.insert(_caretIndex++, 1, character);
}

// Filters first and measures then, so dropped characters do not count. With a limit of 10 and 8
// characters present, a paste of two letters and a line break fits a field of one line.
void InputField::Paste(std::u32string_view pasted, std::u32string& text) {
  std::u32string kept;
  for (char32_t character : pasted) {
    if (IsKept(character, _caretIndex > 0 || !kept.empty(), _multiLine)) kept += character;
  }
  // Cut to the limit, it would be a text that nobody typed, such as an address one letter short.
  if (_characterLimit > 0 && text.size() + kept.size() > static_cast<std::size_t>(_characterLimit)) return;
  text.insert(_caretIndex, kept);
  _caretIndex += kept.size();
}

void InputField::MoveCaretTo(Vec2 labelPoint) {
  _caretIndex = _label->IndexNearest(labelPoint);
  _blinkStart = Time::SinceStart();
}

void InputField::FocusNeighbour(int step) {
  // A field under another window cannot be pressed, and so takes no turn.
  std::vector<Ref<InputField>> fields;
  for (const Ref<InputField>& field : Scenes::FindComponents<InputField>()) {
    const Node& node = field->GetNode();
    // The field itself is let in without the tests, so that its own place in the order can be
    // found and the list is not empty.
    if (field == this || (field->IsInteractable() && Pointer::Reaches(node.WorldBounds().Center(), node))) {
      fields.push_back(field);
    }
  }
  const auto own = std::find(fields.begin(), fields.end(), this) - fields.begin();
  // Adding the size keeps a step back from going below zero: from the first of three, (0 - 1 + 3)
  // % 3 gives the last.
  fields[(own + step + fields.size()) % fields.size()]->Focus();
}

void InputField::EndEdit() {
  if (!_caret) return;
  // Cleared before `Show` and the event, so that `Show` draws the field at rest and a second call
  // during the event does nothing.
  std::exchange(_caret, nullptr)->GetNode().Destroy();
  Show();
  OnEndEdit.Raise(Text());
}

void InputField::Show() {
  std::u32string shown = Text::DecodeUtf8(_text);
  // The text may have become shorter than the index since the caret was last placed.
  _caretIndex = std::min(_caretIndex, shown.size());
  const std::u32string composed = _caret ? Text::DecodeUtf8(Input::Composition()) : U"";
  // The composition is only shown at the caret and never enters `_text`. It is masked like the
  // rest and hides the placeholder.
  shown.insert(_caretIndex, composed);
  if (_password) shown.assign(shown.size(), kMask);
  _label->SetText(Text::EncodeUtf8(shown));
  if (_placeholder) _placeholder->SetEnabled(shown.empty());
  // Text without letters, and the caret of an empty field, stand on the placeholder's side.
  if (const Ref<Label> placeholder = _placeholder ? _placeholder->GetComponent<Label>() : nullptr) {
    // Alignments count three columns to a row. The row stays the label's and the column becomes
    // the placeholder's: 4 with a placeholder of 6 gives 1 * 3 + 0 = 3.
    const int row = static_cast<int>(_label->GetAlignment()) / 3;
    _label->SetAlignment(static_cast<Alignment>(row * 3 + static_cast<int>(placeholder->GetAlignment()) % 3));
  }

  Node& label = _label->GetNode();
  if (!_caret) return label.SetAnchoredPosition(Vec2(0));

  Rect place = _label->CaretBefore(_caretIndex + composed.size());
  place.width = kCaretWidth;
  Node& caret = _caret->GetNode();
  caret.SetSize(place.Size());
  caret.SetLocalPosition(place.Center());
  // Lit for the first half of each period after the last key or caret move: dark at 0.6 s, lit
  // again at 1.1 s.
  const bool isLit = std::fmod(Time::SinceStart() - _blinkStart, 2 * kBlinkSeconds) < kBlinkSeconds;
  _caret->SetColor(isLit ? _label->GetColor() : Color::Clear());
  // Comes before the request for text, since the caret is the label's child and its world bounds
  // move with the slide.
  KeepInView(place);
  Input::AskForText(caret.WorldBounds());
}

// `caret` is in the label's space, unslid, so `caret` plus `slide` is where it shows. In each
// chain of limits the last one wins if both cannot hold.
void InputField::KeepInView(const Rect& caret) {
  Node& label = _label->GetNode();
  const Rect view = label.LocalRect();
  Vec2 slide = label.AnchoredPosition();
  if (_multiLine) {
    // Allows no more than the hidden height: text of 260 in a view of 200 slides between 0 and 60.
    slide.y = std::clamp(slide.y, 0.f, std::max(0.f, _label->PreferredHeight() - view.height));
    slide.y = std::max(std::min(slide.y, view.Max().y - caret.Max().y), view.y - caret.y);
  } else {
    if (_label->PreferredWidth() + kCaretWidth < view.width) slide.x = 0;
    // In a view from 0 to 300, a caret from 340 to 344 gives a slide of -44, which puts its right
    // edge on the view's.
    slide.x = std::min(std::max(slide.x, view.x - caret.x), view.Max().x - caret.Max().x);
    // At the end of the text, what was typed last shows too: a number after Hebrew stands beyond the caret.
    const std::vector<Label::ShownLine> lines = _label->ShownLines();
    if (_caretIndex == Text::DecodeUtf8(_text).size() && lines.size() == 1) {
      const Label::ShownLine& line = lines.front();
      // The edge that lies closer to the view's tells which side the line hangs from. The slide
      // then shows the opposite end, as far as the caret stays in view.
      if (std::abs(line.right - view.Max().x) < std::abs(line.left - view.x)) {
        slide.x = std::min(std::max(slide.x, view.x - line.left), view.Max().x - caret.Max().x);
      } else {
        slide.x = std::max(std::min(slide.x, view.Max().x - line.right), view.x - caret.x);
      }
    }
  }
  label.SetAnchoredPosition(slide);
}

}  // namespace zumi
