#pragma once

#include <string>
#include <string_view>

#include "platform/core/describe.h"

namespace zumi {

/// The languages a device can report. Their numbers are stored, so the order is fixed.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown
};
DESCRIBE_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
              English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
              Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
              SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
              ChineseSimplified, ChineseTraditional, Unknown)

/// The ISO 639-1 code; "en" for a language without one of its own, which includes the two kinds of Chinese.
std::string_view GetLanguageCodeFromSystemLanguage(SystemLanguage language);

struct Locale {
  std::string language;  ///< ISO 639-1, in lower case.
  std::string country;   ///< ISO 3166, in upper case; may be empty.

  /// From a name such as "he_IL", "pt-BR" or "de_DE.UTF-8". "C" and empty text are American English.
  static Locale FromName(std::string_view name);

  SystemLanguage ToSystemLanguage() const;
};

}  // namespace zumi
