/*
 * Finds the device's language and country codes and caches them until the game resumes, when the
 * next request asks again. The editor reads them from preferences, iOS from its native interface
 * and everything else from Android. When a source gives no usable pair, the application's system
 * language is used with a substitute country.
 */
#include "localisation/localization_info.h"

#include <optional>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/android.h"
#include "platform/device/application.h"
#include "platform/device/preferences.h"
#include "shell/constants.h"
#include "storage/ios/ios_zumi_api.h"

namespace zumi::LocalizationInfo {
namespace {

/// Codes that Android still reports although ISO 639 has withdrawn them.
constexpr std::pair<std::string_view, std::string_view> kLegacyCodes[] = {{"iw", "he"}, {"ji", "yi"}, {"in", "id"}};

std::optional<Codes> cachedCodes;

Codes SystemLanguageIn(std::string countryCode) {
  return {std::string(GetLanguageCodeFromSystemLanguage(Application::GetSystemLanguage())), std::move(countryCode)};
}

Codes AskAndroid() {
  Locale locale;
  try {
    locale = Android::Current().GetLocale();
  } catch (const DeviceError& error) {
    // After a failure the locale is still empty, so the check below picks the substitute.
    Log::Error("Failed to create CultureInfo from Android! Exception:{}", error.what());
  }
  // Half an answer is discarded whole: "fr" without a country becomes the system language with
  // "US".
  if (locale.language.empty() || locale.country.empty()) return SystemLanguageIn("US");
  for (const auto& [legacy, modern] : kLegacyCodes) {
    // For example, "iw" with "IL" is returned as "he" with "IL".
    if (locale.language == legacy) locale.language = modern;
  }
  return {locale.language, locale.country};
}

Codes AskIos() {
  if (const std::string name = IOSZumiAPI::GetCultureInfo(); !name.empty()) {
    const std::vector<std::string> parts = Text::Split(name, '-');
    const bool hasLanguage = !Text::Trim(parts[0]).empty();
    // "en-US" splits into "en" and "US". A name that lacks either part is logged, while an empty
    // name goes to the substitute silently.
    if (hasLanguage && parts.size() > 1 && !Text::Trim(parts[1]).empty()) return {parts[0], parts[1]};
    Log::Error("Failed to create CultureInfo from cultureInfoString[{}] Exception:{}", name,
               hasLanguage ? "countryCode IsNullOrWhiteSpace!" : "languageCode IsNullOrWhiteSpace!");
  }
  // Unlike the other sources, iOS can still supply the country here, so "US" is not assumed.
  return SystemLanguageIn(IOSZumiAPI::GetCountryCode());
}

Codes ReadEditorOverrides() {
  using namespace Constants::PreferenceKeys::Editor;
  const Codes codes{Preferences::GetString(LANGUAGE_CODE), Preferences::GetString(COUNTRY_CODE)};
  // Both preferences must be filled in for the override to apply.
  return codes.languageCode.empty() || codes.countryCode.empty() ? SystemLanguageIn("US") : codes;
}

Codes GetLanguageCodeAndCountryCodeInternal() {
  if (Application::IsEditor()) return ReadEditorOverrides();
  return Application::IsIOS() ? AskIos() : AskAndroid();
}

}  // namespace

Codes GetLanguageCodeAndCountryCode() {
  if (!cachedCodes) cachedCodes = GetLanguageCodeAndCountryCodeInternal();
  return *cachedCodes;
}

// The device's settings may have changed while the game was in the background.
void OnGameResume() { cachedCodes.reset(); }

}  // namespace zumi::LocalizationInfo
