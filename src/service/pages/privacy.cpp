// The privacy text of the app, as a web page.

#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "service/route.h"

namespace zumi::service {
namespace {

Page PrivacyPage(const Visit&) {
  const std::optional<std::string> text = Resources::LoadText("ZumiCore/Text/privacy");
  if (!text) return Page::NotFound();
  // The text is our own, and its only markup, <b>, is also HTML.
  return Page::Html("Privacy Policy", "<p>" + Text::Replace(Text::Replace(*text, "\n\n", "<p>"), "\n", "<br>"));
}

const Route kPrivacyPage("/privacy", PrivacyPage);

}  // namespace
}  // namespace zumi::service
