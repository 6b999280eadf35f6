#include "service/credentials.h"

#include <locale.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include <openssl/evp.h>

#include "platform/core/hashes.h"
#include "platform/core/text.h"

namespace zumi::service {
namespace {

constexpr struct {
  std::uint64_t cost = 1 << 15, blockSize = 8, parallelism = 1, mostMemory = 64 << 20;
} kScrypt;

constexpr std::size_t kLongestEmail = 254;

std::string SaltedHash(std::string_view password, std::string_view salt) {
  std::string hash(32, '\0');
  if (!EVP_PBE_scrypt(password.data(), password.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                      salt.size(), kScrypt.cost, kScrypt.blockSize, kScrypt.parallelism, kScrypt.mostMemory,
                      reinterpret_cast<unsigned char*>(hash.data()), hash.size())) {
    throw std::runtime_error("scrypt failed");
  }
  return std::string(salt) + "$" + Hashes::Hex(hash);
}

/// Every letter of `text` in lower case, as the C library's Unicode tables have it, and the one lower-case letter that
/// case folding takes further, a word's final sigma, as the sigma it is.
std::string FoldCase(std::string_view text) {
  // The environment's locale may be any, and may change under another thread: this one is fixed.
  static const std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)> kUnicode(
      newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{}), freelocale);
  if (!kUnicode) throw std::runtime_error("the C library has no locale C.UTF-8 to fold letters with");
  std::u32string characters = Text::DecodeUtf8(text);
  for (char32_t& character : characters) {
    character = character == U'ς' ? U'σ' : static_cast<char32_t>(towlower_l(character, kUnicode.get()));
  }
  return Text::EncodeUtf8(characters);
}

}  // namespace

std::string NewToken() { return Hashes::Hex(Hashes::SecureRandomBytes(32)); }

std::string Fingerprint(std::string_view token) { return Hashes::Hex(Hashes::Sha256(token)); }

std::string HashPassword(std::string_view password) { return SaltedHash(password, NewToken()); }

bool PasswordMatches(std::string_view password, std::string_view storedHash) {
  return Hashes::ConstantTimeEquals(SaltedHash(password, storedHash.substr(0, storedHash.find('$'))), storedHash);
}

bool IsAcceptablePassword(std::string_view password) {
  const std::size_t count = Text::CharacterCount(password);
  return count >= kShortestPassword && count <= kLongestPassword;
}

std::string NormalEmail(std::string_view email) {
  const std::string address = FoldCase(Text::Trim(email));
  const std::vector<std::string> halves = Text::Split(address, '@');
  if (address.size() > kLongestEmail || halves.size() != 2 || halves[0].empty()) return "";
  if (std::ranges::any_of(address, [](unsigned char letter) { return letter <= ' '; })) return "";
  const std::vector<std::string> labels = Text::Split(halves[1], '.');
  return labels.size() < 2 || std::ranges::any_of(labels, &std::string::empty) ? "" : address;
}

}  // namespace zumi::service
