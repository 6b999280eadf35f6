/*
 * Hashes, encodes and checks text. The two hashes treat text outside ASCII differently, so they
 * are not interchangeable in more than their length.
 */
#include "shell/utils/text.h"

#include "platform/core/hashes.h"
#include "platform/core/log.h"

namespace zumi::Utils {

std::string CalculateMD5Hash(std::string_view text) {
  std::string ascii;
  // Decoding first makes "é", two bytes in UTF-8, count as a single "?". Texts that differ only in
  // such characters therefore share a hash.
  for (char32_t character : Text::DecodeUtf8(text)) ascii += character < 128 ? static_cast<char>(character) : '?';
  return Hashes::UpperHex(Hashes::Md5(ascii));
}

// Hashes the bytes as they are, without replacing anything.
std::string CalculateSHA1(std::string_view text) { return Hashes::Hex(Hashes::Sha1(text)); }

std::string ConvertStringToBase64String(std::string_view stringToConvert) { return Hashes::ToBase64(stringToConvert); }

std::string ConvertBase64StringToString(std::string_view base64String) {
  // The decoded bytes may be anything, so they pass through a UTF-8 decode and encode to come out
  // as text.
  if (const auto bytes = Hashes::FromBase64(base64String)) return Text::EncodeUtf8(Text::DecodeUtf8(*bytes));
  Log::Error("Failed to convert Base64String to string! base64String[{}] Exception: not Base64", base64String);
  return "";
}

std::string ConvertCamelCaseToUnderscoreCase(std::string_view text) {
  std::string converted;
  for (char character : text) {
    // Each capital except a leading one gets its own underscore, so "MyURL" becomes "my_u_r_l".
    if (character >= 'A' && character <= 'Z' && !converted.empty()) converted += '_';
    converted += character;
  }
  return Text::ToLower(converted);
}

bool AssertIsValidUrl(std::string_view url, bool logErrorIfNotValid) {
  const bool isValid = !Text::Trim(url).empty();
  if (!isValid && logErrorIfNotValid) Log::Error("Url Is Null Or White Space!");
  return isValid;
}

}  // namespace zumi::Utils
