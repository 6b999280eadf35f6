/*
 * Settles which country and language the app runs in, and answers text lookups from one map.
 * OnCreate only picks the choice, from the preferences or else from the device. OnStart hands it
 * to SetLanguage, which stores it and fills the map; until then a lookup gives back its key. Each
 * load writes over the same map, so the order of loads decides which language a key ends up in.
 */
#include "localisation/localization_manager.h"

#include <algorithm>
#include <set>

#include "platform/core/log.h"
#include "platform/device/android.h"
#include "platform/device/application.h"
#include "platform/device/preferences.h"
#include "platform/ui/label.h"
#include "shell/constants.h"
#include "storage/ios/ios_zumi_api.h"

namespace zumi {
namespace {

using Constants::PreferenceKeys::COUNTRY;
using Constants::PreferenceKeys::LANGUAGE;

// Points into the entry's own list, so the result holds only while that list is unchanged. Null
// means that the country does not offer the language.
const SupportedLanguage* LanguageOf(const SupportedCountry& entry, SystemLanguage systemLanguage) {
  const auto found = std::ranges::find(entry.supportedLanguages, systemLanguage, &SupportedLanguage::systemLanguage);
  return found != entry.supportedLanguages.end() ? &*found : nullptr;
}

std::string AskDeviceForCountry() {
  try {
    if (Application::IsAndroid()) return Android::Current().GetLocale().country;
    if (Application::IsIOS()) return IOSZumiAPI::GetCountryCode();
    return Device::Current().GetFacts().locale.country;
  } catch (const DeviceError&) {
    return "";
  }
}

}  // namespace

// Goes over the template once, so a value that itself contains "{1}" is not filled again. Only a
// single digit counts: with the one value "5", "{0}" becomes "5", "{1}" stays because there is no
// second value, and "{10}" stays because its third character is no brace.
LocalizedSentence LocalizedSentence::Filled(const std::vector<std::string>& values) const {
  LocalizedSentence filled{.fontType = fontType};
  for (std::size_t at = 0; at < sentence.size(); ++at) {
    const bool isPlaceholder = sentence[at] == '{' && at + 2 < sentence.size() && sentence[at + 2] == '}';
    const std::size_t index = isPlaceholder ? sentence[at + 1] - '0' : values.size();
    if (index < values.size()) {
      filled.sentence += values[index];
      at += 2;
    } else {
      filled.sentence += sentence[at];
    }
  }
  return filled;
}

REGISTER_COMPONENT(LocalizationManager)

void LocalizationManager::OnCreate() {
  if (!BecomeSingleInstance(instance)) return;
  // The first country and its first language are the fallback for everything below; `at` throws
  // when either list is empty.
  _projectDefaultCountry = supportedCountries.at(0).country;
  _projectDefaultLanguage = supportedCountries.at(0).supportedLanguages.at(0);

  const std::string storedCountry = Preferences::GetString(COUNTRY);
  const int storedLanguage = Preferences::GetInt(LANGUAGE, static_cast<int>(SystemLanguage::Unknown));
  // SetLanguage later stores a detected choice too, so the next runs ask the device only when the
  // stored one can no longer be found.
  const LanguageChoice choice = storedCountry.empty()
                                    ? FindLanguage(Application::GetSystemLanguage())
                                    : GetSupportedLanguage(storedCountry, static_cast<SystemLanguage>(storedLanguage));
  currentCountry = choice.country;
  currentLanguage = choice.language;
}

LanguageChoice LocalizationManager::FindLanguage(SystemLanguage systemLanguage) const {
  const std::string code = GetCountryCode();
  if (Application::IsEditor()) Log::Info("countryCode {}", code);

  auto entry = std::ranges::find_if(supportedCountries, [&](const SupportedCountry& candidate) {
    return std::ranges::count(candidate.country.CountryCode, code) > 0;
  });
  if (entry == supportedCountries.end()) entry = supportedCountries.begin();
  const SupportedLanguage* language = LanguageOf(*entry, systemLanguage);
  // The fallback replaces the country as well: a device in the second listed country, with a
  // language not offered there, gets the first country and its first language.
  return language && language->isLocalaized ? LanguageChoice{entry->country, *language} : ProjectDefault();
}

LanguageChoice LocalizationManager::GetSupportedLanguage(std::string_view countryName,
                                                         SystemLanguage systemLanguage) const {
  for (const SupportedCountry& entry : supportedCountries) {
    if (entry.country.title != countryName) continue;
    // An entry with the right title but without the language does not end the search. A language
    // that is listed but not translated gives the project's default, and one that is not found
    // starts the detection afresh.
    if (const SupportedLanguage* language = LanguageOf(entry, systemLanguage)) {
      return language->isLocalaized ? LanguageChoice{entry.country, *language} : ProjectDefault();
    }
  }
  return FindLanguage(Application::GetSystemLanguage());
}

std::string LocalizationManager::GetCountryCode() {
  const std::string code = AskDeviceForCountry();
  return code.empty() ? "US" : code;
}

void LocalizationManager::SetLanguage(const Country& country, const SupportedLanguage& language) {
  // GetSupportedLanguage finds the country again by this title, so renaming a country in the list
  // invalidates the choices stored for it.
  Preferences::SetString(COUNTRY, country.title);
  Preferences::SetInt(LANGUAGE, static_cast<int>(language.systemLanguage));
  Preferences::Save();

  currentCountry = country;
  currentLanguage = language;
  // The default goes first, so a key of its tables that the chosen language lacks reads in the
  // default and not in the language used before. In the other order the default would cover the
  // translation.
  LoadLocalizedText(_projectDefaultLanguage);
  LoadLocalizedText(currentLanguage);
}

void LocalizationManager::LoadLocalizedText(const SupportedLanguage& language) {
  for (const std::string_view folder : {TextTables::kCoreFolder, TextTables::kGameFolder}) {
    const std::optional<LocalizationData> table = TextTables::Load(folder, language.languageKey);
    // A missing table leaves the texts of earlier loads in place, each with the font type it was
    // loaded with.
    if (!table) continue;
    for (const LocalizationItem& item : table->items) _localizedText[item.key] = {item.value, language.fontType};
  }
}

LocalizedSentence LocalizationManager::GetLocalizedSentence(std::string_view key) const {
  const auto found = _localizedText.find(key);
  if (found != _localizedText.end()) return found->second;
  return {std::string(key), _projectDefaultLanguage.fontType};
}

void LocalizationManager::InitSettings(const GameLocalizationSettings& settings) {
  if (settings.localizationFontsSettings) _localizationFonts = settings.localizationFontsSettings->localizationFonts;
}

void LocalizationManager::ChangeFont(Label& text, FontType fontType) const {
  const auto entry = std::ranges::find(_localizationFonts, fontType, &LocalizationFont::key);
  if (entry == _localizationFonts.end()) return;
  text.SetFont(entry->defaultFont);
  if (text.Style() == FontStyle::Normal) text.SetStyle(entry->defaultFontStyle);
}

SupportedLanguages LocalizationManager::GetSupportedLanguages() const {
  SupportedLanguages all;
  for (const SupportedCountry& entry : supportedCountries) {
    all.insert(all.end(), entry.supportedLanguages.begin(), entry.supportedLanguages.end());
  }
  return all;
}

SupportedLanguages LocalizationManager::FindLaungaugesBySystem(SystemLanguage systemLanguage) const {
  SupportedLanguages found = GetSupportedLanguages();
  std::erase_if(found, [&](const SupportedLanguage& language) { return language.systemLanguage != systemLanguage; });
  return found;
}

bool LocalizationManager::ValidateLanguages(std::string_view resourcesPath) const {
  return TextTables::Validate(resourcesPath, TableNames(), TableNames());
}

bool LocalizationManager::ValidateEnglish(std::string_view resourcesPath) const {
  return TextTables::Validate(resourcesPath, TableNames(), {std::string(TextTables::kEnglish)});
}

std::vector<std::string> LocalizationManager::TableNames() const {
  // A language offered in several countries is listed once for each; the set reduces those to one
  // name for each table.
  std::set<std::string> names;
  for (const SupportedLanguage& language : GetSupportedLanguages()) {
    if (language.isLocalaized) names.insert(language.languageKey);
  }
  return {names.begin(), names.end()};
}

}  // namespace zumi
