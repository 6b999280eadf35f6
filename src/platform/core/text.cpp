/*
 * Works on UTF-8 text without ever failing on bad bytes: decoding puts U+FFFD in their place.
 * Decoding takes one character at a time off the front of a view, and encoding builds each
 * character from its last byte to its first. Number parsing, for decimal text and percent escapes
 * alike, goes through one helper that accepts only a complete match. Replacing is splitting and
 * joining, and letter case changes for ASCII only.
 */
#include "platform/core/text.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include <fmt/format.h>

namespace zumi::Text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsCharacter(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }
int EncodedLength(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

/// Takes one character, or one stray byte, off the front of `text`.
char32_t TakeCharacter(std::string_view& text) {
  const unsigned char lead = text.front();
  text.remove_prefix(1);
  if (lead < 0x80) return lead;

  // The leading ones of the first byte give the length: 0xC3 is 11000011, so two bytes. For C3 A9
  // the mask 0x1F leaves 3, and 3 << 6 | 0x29 is 0xE9, "é". A stray continuation byte has a single
  // leading one and is refused.
  const int length = std::countl_one(lead);
  if (length < 2 || length > 4 || std::ssize(text) < length - 1) return kReplacement;
  char32_t character = lead & (0x7F >> length);
  for (const unsigned char byte : text.substr(0, length - 1)) {
    // Only the first byte is gone by now, so decoding resumes at the very next one and a good
    // character after a broken one is kept.
    if ((byte & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (byte & 0x3F);
  }
  // The length check refuses overlong forms: C0 AF decodes to 0x2F, which needs one byte, not two.
  if (!IsCharacter(character) || EncodedLength(character) != length) return kReplacement;
  text.remove_prefix(length - 1);
  return character;
}

std::string ShiftLetters(std::string_view text, char from, char to) {
  std::string shifted(text);
  for (char& c : shifted) {
    // Bytes of longer UTF-8 characters fall outside the range and stay as they are.
    if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
  }
  return shifted;
}

template <class Number, class... Base>
std::optional<Number> ParseWhole(std::string_view text, Base... base) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
  // Leftover characters make it fail, so "12px" gives nothing, as do empty text and a number out
  // of range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  std::string digits = Trim(text);
  // `from_chars` takes no plus sign, so one is dropped; "+-5" keeps its plus and is therefore
  // refused.
  if (digits.starts_with('+') && !digits.starts_with("+-")) digits.erase(0, 1);
  return ParseWhole<Number>(digits);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) characters += TakeCharacter(text);
  return characters;
}

std::string EncodeUtf8(char32_t character) {
  if (!IsCharacter(character)) character = kReplacement;
  const int length = EncodedLength(character);
  std::string bytes(length, '\0');
  // Each step writes the low six bits and shifts them out, which leaves the bits of the first
  // byte.
  for (int i = length - 1; i > 0; --i, character >>= 6) bytes[i] = static_cast<char>(0x80 | (character & 0x3F));
  // The low byte of `0xFF00 >> length` is the length marker: 0xC0 for two, 0xE0 for three, 0xF0
  // for four.
  bytes[0] = static_cast<char>(length == 1 ? character : (0xFF00 >> length) | character);
  return bytes;
}

std::string EncodeUtf8(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters) text += EncodeUtf8(character);
  return text;
}

std::size_t CharacterCount(std::string_view text) { return DecodeUtf8(text).size(); }

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // Empty pieces are kept, so "a,,b" gives three and empty text gives one. An empty separator
  // leaves the text whole, as searching for it would match forever.
  for (std::size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  return Split(text, std::string_view(&separator, 1));
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  return fmt::format("{}", fmt::join(pieces, separator));
}

std::string Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == text.npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(kSpace) + 1 - first));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // What `to` puts in is not searched again, and an empty `from` changes nothing.
  return Join(Split(text, from), to);
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }
std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }
bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

std::optional<int> ToInt(std::string_view text) { return Parse<int>(text); }
std::optional<std::int64_t> ToInt64(std::string_view text) { return Parse<std::int64_t>(text); }
std::optional<float> ToFloat(std::string_view text) { return Parse<float>(text); }

std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    const bool isPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '.' || c == '_' || c == '~';
    // Works byte by byte, so "é" becomes `%C3%A9`.
    encoded += isPlain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return encoded;
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  while (!text.empty()) {
    const bool isEscape = text.size() >= 3 && text.front() == '%';
    const auto byte = isEscape ? ParseWhole<unsigned char>(text.substr(1, 2), 16) : std::nullopt;
    // A percent sign without two hex digits after it is copied as it stands, and so is a plus
    // sign.
    decoded += byte ? static_cast<char>(*byte) : text.front();
    text.remove_prefix(byte ? 3 : 1);
  }
  return decoded;
}

}  // namespace zumi::Text
