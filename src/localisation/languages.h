#pragma once

#include <string>
#include <vector>

#include "localisation/localization_settings.h"
#include "platform/device/device_locale.h"

namespace zumi {

struct Country {
  std::string title;  ///< Unique; the choice of country is stored under it.
  std::string flagAssetName;
  std::vector<std::string> CountryCode;  ///< The device countries that lead here; no two countries share one.

  bool operator==(const Country& other) const { return title == other.title; }

  DESCRIBE_RECORD(Country, (), title, flagAssetName, CountryCode)
};

struct SupportedLanguage {
  SystemLanguage systemLanguage = SystemLanguage::Unknown;  ///< Unique in its country; the choice is stored under it.
  std::string textAssetName;                                ///< The picture of the language's name.
  bool isLocalaized = true;                                 ///< False while it is listed but not yet translated.
  FontType fontType = FontType::English;
  std::string languageKey;  ///< The name of its text tables.
  bool isRTL = false;

  DESCRIBE_RECORD(SupportedLanguage, (), systemLanguage, textAssetName, isLocalaized, fontType, languageKey, isRTL)
};

using SupportedLanguages = std::vector<SupportedLanguage>;

struct SupportedCountry {
  Country country;
  SupportedLanguages supportedLanguages;

  DESCRIBE_RECORD(SupportedCountry, (), country, supportedLanguages)
};

/// Never empty: the first language of the first country is the project's default.
using Country_SupportedLanguages = std::vector<SupportedCountry>;

struct LanguageChoice {
  Country country;
  SupportedLanguage language;
};

}  // namespace zumi
