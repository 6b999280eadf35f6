/*
 * Makes random tokens and their fingerprints, and turns a password into salted scrypt text that is
 * later checked by hashing the candidate again with the stored salt.
 */
#include "service/credentials.h"

#include <stdexcept>

#include <openssl/evp.h>

#include "platform/core/hashes.h"
#include "platform/core/text.h"

namespace zumi::service {
namespace {

constexpr struct {
  // scrypt takes about 128 * cost * blockSize bytes, here 128 * 32768 * 8 = 32 MiB, and fails
  // above `mostMemory`. The stored text does not record the first three numbers, so changing one
  // stops older hashes from matching.
  std::uint64_t cost = 1 << 15, blockSize = 8, parallelism = 1, mostMemory = 64 << 20;
} kScrypt;

std::string SaltedHash(std::string_view password, std::string_view salt) {
  std::string hash(32, '\0');
  if (!EVP_PBE_scrypt(password.data(), password.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                      salt.size(), kScrypt.cost, kScrypt.blockSize, kScrypt.parallelism, kScrypt.mostMemory,
                      reinterpret_cast<unsigned char*>(hash.data()), hash.size())) {
    throw std::runtime_error("scrypt failed");
  }
  return std::string(salt) + "$" + Hashes::Hex(hash);
}

}  // namespace

std::string NewToken() { return Hashes::Hex(Hashes::SecureRandomBytes(32)); }

std::string Fingerprint(std::string_view token) { return Hashes::Hex(Hashes::Sha256(token)); }

std::string HashPassword(std::string_view password) { return SaltedHash(password, NewToken()); }

bool PasswordMatches(std::string_view password, std::string_view storedHash) {
  // Without a `$` the whole text serves as salt, and the result, which has one, cannot equal it.
  return Hashes::ConstantTimeEquals(SaltedHash(password, storedHash.substr(0, storedHash.find('$'))), storedHash);
}

bool IsAcceptablePassword(std::string_view password) {
  const std::size_t count = Text::CharacterCount(password);
  return count >= kShortestPassword && count <= kLongestPassword;
}

}  // namespace zumi::service
