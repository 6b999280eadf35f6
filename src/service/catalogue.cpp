#include "service/catalogue.h"

#include "platform/core/resources.h"
#include "platform/core/text.h"

namespace zumi::service {

Json LoadCatalogue(const std::string& baseUrl) {
  constexpr std::string_view kShippedBaseUrl = "http://cloud.localhost";
  const std::string text = Resources::LoadText("ZumiCore/Library/DefaultData/LibraryDefaultJson").value();
  Json catalogue = Json::parse(Text::Replace(text, kShippedBaseUrl, baseUrl));
  // An app that holds the shipped copy has to take these addresses for a new version.
  if (baseUrl != kShippedBaseUrl) catalogue["dateModified"].get_ref<std::string&>() += " " + baseUrl;
  return catalogue;
}

}  // namespace zumi::service
