#include "localisation/localized_text.h"

#include "platform/ui/label.h"

namespace zumi {

REGISTER_COMPONENT(LocalizedText)

void LocalizedText::OnCreate() {
  // A text that code gave the label while it was still hidden stays.
  if (_text) return;
  _text = GetComponent<Label>();
  // A scene that is opened directly in the editor comes before the manager.
  if (!_key.empty() && LocalizationManager::instance) SetKey(_key);
}

void LocalizedText::SetKey(std::string key) {
  _key = std::move(key);
  ChangeText(LocalizationManager::instance->GetLocalizedSentence(_key));
}

void LocalizedText::ChangeText(std::string_view txt) {
  ChangeText(txt, LocalizationManager::instance->currentLanguage.fontType);
}

void LocalizedText::ChangeText(std::string_view txt, FontType requestFontType) {
  if (!_text) {
    _text = GetComponent<Label>();
    _defaultFontStyle = _text->Style();
  }
  if (requestFontType != _fontType) {
    _text->SetStyle(_defaultFontStyle);
    _fontType = requestFontType;
    LocalizationManager::instance->ChangeFont(*_text, requestFontType);
  }
  _sentence = txt;
  Show();
}

void LocalizedText::Arrange() {
  if (!_sentence.empty() && std::abs(GetNode().Size().x - _wrappedWidth) > 0.5f) Show();
}

void LocalizedText::Show() {
  _wrappedWidth = GetNode().Size().x;
  if (!_ignoreRTL) return ShowConverted();

  _text->SetText(_sentence);
  if (!_rtlData.align) return;
  const SystemLanguage language = LocalizationManager::instance->currentLanguage.systemLanguage;
  RTLUtils::Aligned(language != SystemLanguage::Hebrew && language != SystemLanguage::Arabic, *_text);
}

void LocalizedText::ShowConverted() {
  RTLUtils::RTLData settings = _rtlData;
  if (_text->IsBestFit() && _text->Wraps() && settings.fixedFontSize <= 0 &&
      LocalizationManager::instance->currentLanguage.isRTL) {
    // Lines broken for the full size would shrink into a narrow column.
    _text->SetText(RTLUtils::GetRTLText(_sentence));
    settings.fixedFontSize = _text->ShownFontSize();
  }
  RTLUtils::SetRTLText(_sentence, settings, *_text);
}

}  // namespace zumi
