// The catalogue of games, in the device's language.

#include "platform/core/resources.h"
#include "service/catalogue.h"
#include "service/operation.h"

namespace zumi::service {
namespace {

/// A language without a translation keeps the English document.
void Translate(Json& catalogue, const Json& languageCode) {
  const Json translations = Json::parse(Resources::LoadText("Service/Library/translations").value());
  if (!languageCode.is_string() || !translations.contains(languageCode)) return;
  const std::string language = languageCode;
  const Json& translation = translations[language];

  for (Json& text : catalogue["localizationTexts"]) {
    // A text that the translation lacks keeps the value it had, which is passed as the default.
    text["value"] = translation["texts"].value(text["key"].get<std::string>(), text["value"]);
  }
  catalogue["countryLocalizedName"] = translation["countryLocalizedName"];
  catalogue["languageCode"] = language;
  // The language becomes part of the date, so a device that switches to another translated
  // language no longer matches the date it holds and is sent the whole catalogue again.
  catalogue["dateModified"].get_ref<std::string&>() += " " + language;
}

Json GetLibrary(const Call& call) {
  const Json request = call.fields.value("library_data", Json());
  if (!request.is_object()) return Failure("library_data is missing");

  Json catalogue = LoadCatalogue(call.baseUrl);
  Translate(catalogue, request.value("language_code", Json()));
  // Compared only after Translate, because the date that the app received has the language added.
  // A request without a date yields null, which differs from a date text, so it gets the full
  // catalogue.
  const bool isUpToDate = request.value("date_modified", Json()) == catalogue["dateModified"];
  return Success({{"library_json", isUpToDate ? "ALREADY_UP_TO_DATE" : JsonText(catalogue)},
                  {"is_game_in_review", "0"},
                  {"should_send_analytics_events", "1"}});
}

const Operation kGetLibrary("get_library", Signer::User, GetLibrary);

}  // namespace
}  // namespace zumi::service
