/*
 * Fills a message's three labels on request, and loads a text window's content from the app's
 * resources when the window starts.
 */
#include "shell/windows/message.h"

#include "localisation/localized_text.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/ui/label.h"

namespace zumi {

REGISTER_COMPONENT(Message)
REGISTER_COMPONENT(TextWindow)
REGISTER_COMPONENT(TermsOfUse)
REGISTER_COMPONENT(PrivacyPolicy)

void Message::SetMessage(const std::string& title, const std::string& text, const std::string& buttonText) {
  _title->ChangeText(title);
  _text->ChangeText(text);
  _buttonText->ChangeText(buttonText);
}

void TextWindow::OnStart() {
  const std::optional<std::string> text = Resources::LoadText(_path);
  // A missing text is logged and shown as empty, so the window itself stays open.
  if (!text) Log::Error("Text is missing for path[{}]", _path);
  _text->SetText(text.value_or(""));
}

}  // namespace zumi
