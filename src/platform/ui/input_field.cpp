#include "platform/ui/input_field.h"

#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/scene/scenes.h"
#include "platform/ui/image.h"

namespace zumi {
namespace {

constexpr char32_t kMask = U'•';
constexpr float kCaretWidth = 4;
constexpr double kBlinkSeconds = 0.53;
constexpr float kFarAway = 1e6f;

bool IsControl(char32_t c) { return c < U' ' || (c >= 0x7F && c < 0xA0); }

}  // namespace

REGISTER_COMPONENT(InputField)

void InputField::SetText(const std::string& text) {
  std::u32string accepted;
  _caretIndex = 0;
  for (char32_t character : Text::DecodeUtf8(text)) Insert(character, accepted);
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
  if (!IsFocused()) return EndEdit();
  if (!_caret) {
    _caret = Node::Create("Caret", _label->GetNode())->AddComponent<Image>();
    _caret->SetRaycastTarget(false);
    _blinkStart = Time::SinceStart();
  }
  TakeTyping();
  IsFocused() ? Show() : EndEdit();
}

void InputField::TakeTyping() {
  std::u32string text = Text::DecodeUtf8(_text);
  bool isSubmitted = false;
  while (const std::optional<Input::Typed> typed = Input::TakeTyped()) {
    _blinkStart = Time::SinceStart();
    if (!typed->key) {
      Paste(typed->pasted, text);
      continue;
    }
    isSubmitted = typed->key == Input::Key::kEnter && !_multiLine && _onSubmit.method;
    if (isSubmitted || !Apply(typed->key, text)) break;
  }
  if (std::exchange(_text, Text::EncodeUtf8(text)) != _text) OnValueChanged.Raise(Text());
  if (isSubmitted) {
    Pointer::Select(nullptr);
    _onSubmit();
  }
}

bool InputField::Apply(char32_t key, std::u32string& text) {
  namespace Key = Input::Key;
  const auto caret = [&] {
    _label->SetText(Text::EncodeUtf8(_password ? std::u32string(text.size(), kMask) : text));
    return _label->CaretBefore(_caretIndex);
  };
  switch (key) {
    case Key::kBackspace:
      if (_caretIndex > 0) text.erase(--_caretIndex, 1);
      break;
    case Key::kDelete:
      text.erase(_caretIndex, 1);
      break;
    case Key::kLeft:
      _caretIndex -= _caretIndex > 0;
      break;
    case Key::kRight:
      _caretIndex += _caretIndex < text.size();
      break;
    case Key::kHome:
    case Key::kEnd:
      MoveCaretTo({key == Key::kHome ? -kFarAway : kFarAway, caret().Center().y});
      break;
    case Key::kUp:
    case Key::kDown:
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
      return IsFocused();
    default:
      Insert(key, text);
  }
  return true;
}

void InputField::Insert(char32_t character, std::u32string& text) {
  if (IsControl(character) && !(_multiLine && character == U'\n')) return;
  if (_characterLimit > 0 && std::ssize(text) >= _characterLimit) return;
  text.insert(_caretIndex++, 1, character);
}

void InputField::Paste(std::u32string_view pasted, std::u32string& text) {
  std::u32string kept;
  for (char32_t character : pasted) {
    if (!IsControl(character) || (_multiLine && character == U'\n')) kept += character;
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
    if (field == this || (field->IsInteractable() && Pointer::Reaches(node.WorldBounds().Center(), node))) {
      fields.push_back(field);
    }
  }
  const auto own = std::find(fields.begin(), fields.end(), this) - fields.begin();
  fields[(own + step + fields.size()) % fields.size()]->Focus();
}

void InputField::EndEdit() {
  if (!_caret) return;
  std::exchange(_caret, nullptr)->GetNode().Destroy();
  Show();
  OnEndEdit.Raise(Text());
}

void InputField::Show() {
  std::u32string shown = Text::DecodeUtf8(_text);
  _caretIndex = std::min(_caretIndex, shown.size());
  const std::u32string composed = _caret ? Text::DecodeUtf8(Input::Composition()) : U"";
  shown.insert(_caretIndex, composed);
  if (_password) shown.assign(shown.size(), kMask);
  _label->SetText(Text::EncodeUtf8(shown));
  if (_placeholder) _placeholder->SetEnabled(shown.empty());

  Node& label = _label->GetNode();
  if (!_caret) return label.SetAnchoredPosition(Vec2(0));

  Rect place = _label->CaretBefore(_caretIndex + composed.size());
  place.width = kCaretWidth;
  Node& caret = _caret->GetNode();
  caret.SetSize(place.Size());
  caret.SetLocalPosition(place.Center());
  const bool isLit = std::fmod(Time::SinceStart() - _blinkStart, 2 * kBlinkSeconds) < kBlinkSeconds;
  _caret->SetColor(isLit ? _label->GetColor() : Color::Clear());
  KeepInView(place);
  Input::AskForText(caret.WorldBounds());
}

void InputField::KeepInView(const Rect& caret) {
  Node& label = _label->GetNode();
  const Rect view = label.LocalRect();
  Vec2 slide = label.AnchoredPosition();
  if (_multiLine) {
    slide.y = std::clamp(slide.y, 0.f, std::max(0.f, _label->PreferredHeight() - view.height));
    slide.y = std::max(std::min(slide.y, view.Max().y - caret.Max().y), view.y - caret.y);
  } else {
    if (_label->PreferredWidth() + kCaretWidth < view.width) slide.x = 0;
    slide.x = std::min(std::max(slide.x, view.x - caret.x), view.Max().x - caret.Max().x);
  }
  label.SetAnchoredPosition(slide);
}

}  // namespace zumi
