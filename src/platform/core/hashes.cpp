/*
 * Wraps OpenSSL's digests, HMAC, Base64 and random source, with bytes held in strings. Digests and
 * codes come out as raw bytes, which the hex and Base64 functions turn into text. A failing
 * digest, HMAC or random call throws, whereas text that is not Base64 gives nullopt.
 */
#include "platform/core/hashes.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace zumi::Hashes {
namespace {

// An empty view may hold a null pointer, so OpenSSL is given the address of an empty literal
// instead.
const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
  std::string digest(EVP_MD_get_size(kind), '\0');
  if (!EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, kind, nullptr)) {
    throw std::runtime_error("a digest is not available");
  }
  return digest;
}

std::string HexWith(std::string_view digits, std::string_view bytes) {
  std::string text;
  for (const unsigned char byte : bytes) text += {digits[byte >> 4], digits[byte & 15]};
  return text;
}

bool IsBase64Digit(unsigned char c) { return (c < 128 && std::isalnum(c)) || c == '+' || c == '/'; }

}  // namespace

std::string Md5(std::string_view bytes) { return Digest(EVP_md5(), bytes); }
std::string Sha1(std::string_view bytes) { return Digest(EVP_sha1(), bytes); }
std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256(), bytes); }

std::string HmacSha256(std::string_view key, std::string_view bytes) {
  std::string code(EVP_MD_get_size(EVP_sha256()), '\0');
  if (!HMAC(EVP_sha256(), In(key), static_cast<int>(key.size()), In(bytes), bytes.size(), Out(code), nullptr)) {
    throw std::runtime_error("HMAC-SHA256 is not available");
  }
  return code;
}

std::string Hex(std::string_view bytes) { return HexWith("0123456789abcdef", bytes); }
std::string UpperHex(std::string_view bytes) { return HexWith("0123456789ABCDEF", bytes); }

std::string ToBase64(std::string_view bytes) {
  // Four digits for each started group of three bytes, and one more for the NUL that
  // EVP_EncodeBlock writes: 4 bytes need 9, and the resize leaves 8.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  const auto firstPad = std::find_if_not(digits.begin(), digits.end(), IsBase64Digit);
  const std::string padding(firstPad, digits.end());
  // The padding is everything from the first non-digit on, so a `=` followed by more digits is
  // refused too.
  if (digits.size() % 4 != 0 || (padding != "" && padding != "=" && padding != "==")) return std::nullopt;

  std::string bytes(digits.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(Out(bytes), In(digits), static_cast<int>(digits.size())) < 0) return std::nullopt;
  // The decoder turns each pad into a zero bit group, so `Zg==` gives 3 bytes, of which 1 is kept.
  bytes.resize(bytes.size() - padding.size());
  return bytes;
}

std::string ToBase64Url(std::string_view bytes) {
  std::string text = ToBase64(bytes);
  std::erase(text, '=');
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
  std::string digits(text);
  std::replace(digits.begin(), digits.end(), '-', '+');
  std::replace(digits.begin(), digits.end(), '_', '/');
  // Two leftover digits get two pads and three get one; a single one gets three, which FromBase64
  // refuses.
  digits.append((4 - digits.size() % 4) % 4, '=');
  return FromBase64(digits);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // The sizes must match first, since CRYPTO_memcmp reads a.size() bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

std::string SecureRandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) throw std::runtime_error("no secure random source");
  return bytes;
}

std::string NewGuid() {
  std::string bytes = SecureRandomBytes(16);
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  std::string text = Hex(bytes);
  // Inserting from the back keeps the earlier positions valid.
  for (const int at : {20, 16, 12, 8}) text.insert(at, 1, '-');
  return text;
}

}  // namespace zumi::Hashes
