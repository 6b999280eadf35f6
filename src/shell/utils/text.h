#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/describe.h"
#include "platform/core/text.h"

namespace zumi::Utils {

/// In upper-case hexadecimal. Each character outside ASCII counts as "?".
std::string CalculateMD5Hash(std::string_view text);
/// In lower-case hexadecimal.
std::string CalculateSHA1(std::string_view text);

std::string ConvertStringToBase64String(std::string_view stringToConvert);
/// Text that is not Base64 is logged, and gives empty text.
std::string ConvertBase64StringToString(std::string_view base64String);

/// "GrossMotor" becomes "gross_motor".
std::string ConvertCamelCaseToUnderscoreCase(std::string_view text);
/// Only that it is not blank.
bool AssertIsValidUrl(std::string_view url, bool logErrorIfNotValid = true);

template <class Enum>
std::optional<Enum> EnumFromNameInAnyCase(std::string_view text) {
  std::optional<Enum> value;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto member) {
    if (!value && Text::EqualsIgnoringCase(member.name, text)) value = member.value;
  });
  return value;
}

/// By a member's name in any case, or by number.
template <class Enum>
std::optional<Enum> TryGetEnumFromString(std::string_view text) {
  const std::optional<int> number = Text::ToInt(text);
  return number ? static_cast<Enum>(*number) : EnumFromNameInAnyCase<Enum>(text);
}

template <class Enum>
Enum GetEnumFromString(std::string_view text, Enum defaultValue) {
  return TryGetEnumFromString<Enum>(text).value_or(defaultValue);
}

}  // namespace zumi::Utils
