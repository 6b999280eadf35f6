#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "localisation/localization_manager.h"
#include "localisation/rtl_utils.h"
#include "platform/ui/layout.h"

namespace zumi {

/// The current language's text of `key`, in logical order, with "{0}", "{1}" and so on filled in.
template <class... Values>
std::string Localized(std::string_view key, const Values&... values) {
  return LocalizationManager::instance->GetLocalizedSentence(key).Filled({fmt::to_string(values)...}).sentence;
}

/// Makes the label beside it show a text in the font of its script and in display order: the text of its key when it
/// is created, and later whatever code hands it.
class LocalizedText : public LayoutController {
 public:
  const std::string& Key() const { return _key; }
  /// Shows what the key reads in the language that is current now.
  void SetKey(std::string key);

  void ChangeText(const LocalizedSentence& sentence) { ChangeText(sentence.sentence, sentence.fontType); }
  void ChangeText(std::string_view txt, FontType requestFontType);
  /// For a text in the current language.
  void ChangeText(std::string_view txt);

 private:
  void OnCreate() override;
  /// Wraps the text again when a layout has given the label another width.
  void Arrange() override;
  void Show();
  void ShowConverted();

  bool _ignoreRTL = false;
  std::string _key;
  RTLUtils::RTLData _rtlData;

  Ref<Label> _text;
  std::string _sentence;
  float _wrappedWidth = 0;
  FontStyle _defaultFontStyle = FontStyle::Normal;
  FontType _fontType = FontType::English;  ///< A label keeps its designed font until another script is asked for.

  DESCRIBE(LocalizedText, LayoutController, _ignoreRTL, _key, _rtlData)
};

}  // namespace zumi
