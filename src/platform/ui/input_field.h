#pragma once

#include <string>

#include "platform/ui/label.h"
#include "platform/ui/selectable.h"

namespace zumi {

/// Text that the player edits: a press gives it the keyboard, Tab passes that on to the next field. A paste that would
/// pass the character limit is refused whole.
/// Its label fills a masked parent, in which the field slides it to keep the caret in view.
class InputField : public Selectable {
 public:
  /// Raised with the new text after each change, also one made by `SetText`.
  Event<const std::string&> OnValueChanged;
  /// Raised when the field gives up the keyboard.
  Event<const std::string&> OnEndEdit;

  std::string Text() const { return _text; }
  void SetText(const std::string& text);

  bool IsFocused() const;
  void Focus();

  void OnPointerDown(const PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCreate() override;
  void OnUpdate() override;

  void TakeTyping();
  /// False once the keyboard has gone elsewhere.
  bool Apply(char32_t key, std::u32string& text);
  void Insert(char32_t character, std::u32string& text);
  /// Whole, or not at all when it does not fit.
  void Paste(std::u32string_view pasted, std::u32string& text);
  void MoveCaretTo(Vec2 labelPoint);
  void FocusNeighbour(int step);
  void EndEdit();
  void Show();
  void KeepInView(const Rect& caret);

  Ref<Label> _label;
  Ref<Graphic> _placeholder;  ///< Shown while the field is empty.
  std::string _text;
  bool _password = false;
  bool _multiLine = false;
  int _characterLimit = 0;  ///< 0 for none.
  BoundMethod _onSubmit;    ///< Enter in a field of one line; without it, Enter does what Tab does.

  Ref<Graphic> _caret;  ///< Exists while the field is being edited.
  std::size_t _caretIndex = 0;
  double _blinkStart = 0;

  DESCRIBE(InputField, Selectable, _label, _placeholder, _text, _password, _multiLine, _characterLimit, _onSubmit)
};

}  // namespace zumi
