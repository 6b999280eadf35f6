// The catalogue's pictures and videos, and a page for each game at the address that each store would have.

#include "service/catalogue.h"

#include <fmt/format.h>

#include "platform/core/resources.h"
#include "service/route.h"

namespace zumi::service {
namespace {

Page Picture(const Visit& visit) { return Page::Resource("Service/Pictures/" + visit.groups[0], ".png"); }
Page Video(const Visit& visit) { return Page::Resource("Service/Videos/" + visit.groups[0], ".mp4"); }

std::string NameOf(const Json& game, const Json& catalogue) {
  for (const Json& text : catalogue["localizationTexts"]) {
    if (text["key"] == game["displayNameKey"]) return text["value"];
  }
  return "";
}

/// The page of the game that has `id` at `field` of its store records.
Page StorePage(const char* field, const std::string& id) {
  // Without a base, the addresses hold wherever the browser has found this service.
  const Json catalogue = LoadCatalogue("");
  const Json descriptions = Json::parse(Resources::LoadText("Service/Library/descriptions").value());
  for (const Json& game : catalogue["games"]) {
    if (id.empty() || game["platforms"].value(Json::json_pointer(field), "") != id) continue;
    return Page::Html(NameOf(game, catalogue),
                      fmt::format("<img src=\"{}\" alt=\"\">\n<p>{}</p>\n"
                                  "<p><small>On a phone this is the game's page in the store.</small></p>",
                                  EscapeHtml(game.value("coverPhotoUrl", "")),
                                  EscapeHtml(descriptions.value(game["id"].dump(), ""))));
  }
  return Page::NotFound();
}

Page GooglePlayPage(const Visit& visit) { return StorePage("/googlePlay/bundleId", visit.Parameter("id")); }
Page AmazonPage(const Visit& visit) { return StorePage("/amazon/bundleId", visit.Parameter("p")); }
Page AppGalleryPage(const Visit& visit) { return StorePage("/appGallery/storeId", visit.groups[0]); }
Page IosPage(const Visit& visit) { return StorePage("/ios/storeId", visit.groups[0]); }

const Route kRoutes[] = {
    {R"(/pictures/(\w+/\w+)\.png)", Picture},       {R"(/videos/(\w+)\.mp4)", Video},
    {"/store/apps/details", GooglePlayPage},        {"/gp/mas/dl/android", AmazonPage},
    {R"(/marketshare/app/C(\d+))", AppGalleryPage}, {R"(/app/id(\d+))", IosPage},
};

}  // namespace
}  // namespace zumi::service
