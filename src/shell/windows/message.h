/*
 * Declares windows that only show text and vanish as soon as they are closed. A message gets its
 * texts from the caller after it has opened, while a text window loads its own from a path that
 * its subclass passes to the constructor.
 */
#pragma once

#include "shell/windows/window.h"

namespace zumi {

class Label;
class LocalizedText;

/// A title, a text and one button.
class Message : public PlainWindow {
 public:
  void SetMessage(const std::string& title, const std::string& text, const std::string& buttonText);
  void GotIt() { CloseWindow(); }

 private:
  Ref<LocalizedText> _title;
  Ref<LocalizedText> _text;
  Ref<LocalizedText> _buttonText;

  DESCRIBE(Message, PlainWindow, _title, _text, _buttonText, GotIt)
};

/// Shows a long text that is shipped with the app.
class TextWindow : public PlainWindow {
 protected:
  // The path has to be set here, because `OnStart` reads it.
  explicit TextWindow(std::string path) : _path(std::move(path)) {}

 private:
  void OnStart() override;

  std::string _path;
  Ref<Label> _text;

  DESCRIBE(TextWindow, PlainWindow, _text)
};

class TermsOfUse : public TextWindow {
 public:
  TermsOfUse() : TextWindow("ZumiCore/Text/tou") {}

  DESCRIBE(TermsOfUse, TextWindow)
};

class PrivacyPolicy : public TextWindow {
 public:
  PrivacyPolicy() : TextWindow("ZumiCore/Text/privacy") {}

  DESCRIBE(PrivacyPolicy, TextWindow)
};

}  // namespace zumi
