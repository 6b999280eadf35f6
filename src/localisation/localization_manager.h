#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/languages.h"
#include "localisation/text_tables.h"
#include "platform/scene/component.h"

namespace zumi {

class Label;

/// A text in logical order, with the font type of the language that supplied it.
struct LocalizedSentence {
  std::string sentence;
  FontType fontType = FontType::English;

  /// A copy with "{0}", "{1}" and so on filled in.
  LocalizedSentence Filled(const std::vector<std::string>& values) const;
};

/// Chooses and stores the country and language, and serves their texts and fonts. A change of language is not
/// announced: labels take their texts when they are created.
class LocalizationManager : public Component {
 public:
  using Sentences = std::map<std::string, LocalizedSentence, std::less<>>;

  static inline Ref<LocalizationManager> instance;

  Country currentCountry;
  SupportedLanguage currentLanguage;
  Country_SupportedLanguages supportedCountries;

  /// A key that no table holds stands for itself.
  LocalizedSentence GetLocalizedSentence(std::string_view key) const;
  /// Stores the choice and lays its tables over the default language's.
  void SetLanguage(const Country& country, const SupportedLanguage& language);
  /// Adds the framework's table of the language, then the game's.
  void LoadLocalizedText(const SupportedLanguage& language);

  void InitSettings(const GameLocalizationSettings& settings);
  /// Gives the label the font of the type and, unless the label is bold or italic, that font's style.
  void ChangeFont(Label& text, FontType fontType) const;

  /// Looks for the language in the device's country only, and otherwise gives the project's default.
  LanguageChoice FindLanguage(SystemLanguage systemLanguage) const;
  /// Resolves a stored choice. One that is no longer offered counts as none.
  LanguageChoice GetSupportedLanguage(std::string_view countryName, SystemLanguage systemLanguage) const;
  /// The device's country, or "US" when it does not tell.
  static std::string GetCountryCode();

  const Sentences& GetLocalizedTextDic() const { return _localizedText; }
  const Country_SupportedLanguages& GetSupportedCountries() const { return supportedCountries; }
  SupportedLanguages GetSupportedLanguages() const;
  SupportedLanguages FindLaungaugesBySystem(SystemLanguage systemLanguage) const;

  /// Development checks of the translated languages' tables, against each other or against the English one. They log
  /// what is wrong, and tell whether all is well.
  bool ValidateLanguages(std::string_view resourcesPath) const;
  bool ValidateEnglish(std::string_view resourcesPath) const;
  bool ValidateCoreLanguages() const { return ValidateLanguages(TextTables::kCoreFolder); }
  bool ValidateGameLanguages() const { return ValidateLanguages(TextTables::kGameFolder); }
  bool ValidateCoreEnglish() const { return ValidateEnglish(TextTables::kCoreFolder); }
  bool ValidateGameEnglish() const { return ValidateEnglish(TextTables::kGameFolder); }

 private:
  void OnCreate() override;
  void OnStart() override { SetLanguage(currentCountry, currentLanguage); }

  LanguageChoice ProjectDefault() const { return {_projectDefaultCountry, _projectDefaultLanguage}; }
  std::vector<std::string> TableNames() const;

  Country _projectDefaultCountry;
  SupportedLanguage _projectDefaultLanguage;
  Sentences _localizedText;
  std::vector<LocalizationFont> _localizationFonts;

  DESCRIBE(LocalizationManager, Component, supportedCountries)
};

}  // namespace zumi
