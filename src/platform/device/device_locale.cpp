/*
 * Translates between locale names, language codes and `SystemLanguage`. A name is parsed into a
 * `Locale`, whose language is then looked up, while the way back from a language to its code is an
 * array index.
 */
#include "platform/device/device_locale.h"

#include <algorithm>
#include <iterator>

#include "platform/core/text.h"

namespace zumi {
namespace {

/// In the order of `SystemLanguage`.
constexpr std::string_view kCodes[] = {"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl",
                                       "en", "et", "fo", "fi", "fr", "de", "el", "he", "hu", "is",
                                       "id", "it", "ja", "ko", "lv", "lt", "nb", "pl", "pt", "ro",
                                       "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};

// Read in one direction only: "iw" gives Hebrew, but Hebrew gives "he".
constexpr std::pair<std::string_view, SystemLanguage> kOtherCodes[] = {
    {"iw", SystemLanguage::Hebrew},    {"in", SystemLanguage::Indonesian},    {"no", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian}, {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}};

}  // namespace

std::string_view GetLanguageCodeFromSystemLanguage(SystemLanguage language) {
  const auto number = static_cast<std::size_t>(language);
  // `ChineseSimplified` is number 40, just past the 40 codes, so it and what follows it give "en".
  return number < std::size(kCodes) ? kCodes[number] : "en";
}

Locale Locale::FromName(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return {"en", "US"};
  const std::vector<std::string> parts = Text::Split(Text::Replace(name, "-", "_"), '_');
  // The last part is the country, so a script in between is skipped: "zh-Hant-TW" gives "zh" and
  // "TW".
  return {Text::ToLower(parts.front()), parts.size() > 1 ? Text::ToUpper(parts.back()) : ""};
}

SystemLanguage Locale::ToSystemLanguage() const {
  // Chinese is settled before the tables, where "zh" would give plain `Chinese`. An empty country
  // counts as simplified.
  if (language == "zh") {
    const bool isTraditional = country == "TW" || country == "HK" || country == "MO";
    return isTraditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  for (const auto& [code, named] : kOtherCodes) {
    if (code == language) return named;
  }
  const auto* code = std::find(std::begin(kCodes), std::end(kCodes), language);
  return code == std::end(kCodes) ? SystemLanguage::Unknown : static_cast<SystemLanguage>(code - kCodes);
}

}  // namespace zumi
