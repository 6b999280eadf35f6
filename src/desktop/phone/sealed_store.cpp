#include "desktop/phone/sealed_store.h"

#include <filesystem>
#include <memory>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "platform/core/hashes.h"
#include "platform/core/json.h"

namespace zumi {
namespace {

constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

struct Entry {
  std::string name;
  std::string value;  ///< In Base64, because JSON cannot hold every byte.

  DESCRIBE_RECORD(Entry, (), name, value)
};

enum Direction { kOpen = 0, kSeal = 1 };

unsigned char* Raw(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

/// Runs AES-256-GCM over `text` in place. Sealing fills `tag`; opening checks it.
bool RunCipher(Direction direction, std::string key, std::string nonce, std::string& text, std::string& tag) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                              EVP_CIPHER_CTX_free);
  EVP_CIPHER_CTX* cipher = owner.get();
  int count = 0;
  return key.size() == kKeyBytes &&
         EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, Raw(key), Raw(nonce), direction) &&
         EVP_CipherUpdate(cipher, Raw(text), &count, Raw(text), static_cast<int>(text.size())) &&
         (direction == kSeal || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data())) &&
         EVP_CipherFinal_ex(cipher, Raw(text) + count, &count) &&
         (direction == kOpen || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()));
}

/// Gives the nonce, the tag and the cipher text, in a row.
std::optional<std::string> Seal(const std::string& key, const std::string& name, const std::string& value) {
  const std::string nonce = Hashes::SecureRandomBytes(kNonceBytes);
  std::string text = ToJson(Entry{name, Hashes::ToBase64(value)}), tag(kTagBytes, '\0');
  if (!RunCipher(kSeal, key, nonce, text, tag)) return std::nullopt;
  return nonce + tag + text;
}

std::optional<std::pair<std::string, std::string>> Open(const std::string& key, const std::string& sealed) {
  if (sealed.size() < kNonceBytes + kTagBytes) return std::nullopt;
  std::string tag = sealed.substr(kNonceBytes, kTagBytes), text = sealed.substr(kNonceBytes + kTagBytes);
  if (!RunCipher(kOpen, key, sealed.substr(0, kNonceBytes), text, tag)) return std::nullopt;
  const Entry entry = FromJson<Entry>(text).value_or(Entry());
  return std::pair(entry.name, Hashes::FromBase64(entry.value).value_or(""));
}

bool IsMissing(const Files::Path& path) {
  std::error_code unknown;
  return std::filesystem::symlink_status(Files::Locate(path), unknown).type() == std::filesystem::file_type::not_found;
}

/// Nothing when there is no such file, and a failure when something is there that cannot be read.
Files::Result<std::optional<std::string>> ReadIfThere(const Files::Path& path) {
  Files::Result<std::string> file = Files::Read(path);
  if (!file) {
    if (IsMissing(path)) return {};
    // Another app may have put it there between the read and the look.
    file = Files::Read(path);
  }
  if (file) return {{}, std::move(file.value)};
  return {{fmt::format("[{}] cannot be read: {}", path.string(), file.error)}};
}

}  // namespace

Files::Result<std::optional<std::string>> SealedStore::Get(const std::string& name) const {
  const auto key = ReadKey();
  if (!key || !key->has_value()) return {{key.error}};
  const auto sealed = ReadIfThere(EntryPath(name));
  if (!sealed || !sealed->has_value()) return {{sealed.error}};
  const auto entry = Open(**key, **sealed);
  return {{}, entry && entry->first == name ? std::optional(entry->second) : std::nullopt};
}

Files::Result<std::map<std::string, std::string>> SealedStore::GetAll() const {
  const auto key = ReadKey();
  if (!key || !key->has_value()) return {{key.error}};
  const auto files = Files::List(EntriesFolder());
  if (!files && !IsMissing(EntriesFolder())) return {{files.error}};
  // Entries are files; anything else in their folder stands where one belongs.
  if (const auto folders = Files::ListFolders(EntriesFolder()); folders && !folders->empty()) {
    return {{fmt::format("[{}] cannot be read: Not a file", (EntriesFolder() / folders->front()).string())}};
  }
  std::map<std::string, std::string> entries;
  for (const std::string& file : files.value) {
    const auto sealed = ReadIfThere(EntriesFolder() / file);
    if (!sealed) return {{sealed.error}};
    if (!sealed->has_value()) continue;
    if (auto entry = Open(**key, **sealed)) entries.insert(std::move(*entry));
  }
  return {{}, std::move(entries)};
}

Files::Outcome SealedStore::Set(const std::string& name, const std::string& value) const {
  const Files::Result<std::string> key = ReadOrMakeKey();
  if (!key) return {{key.error}};
  // As with the key: an entry that cannot be read right now may still be good, and is not written over.
  if (const auto old = ReadIfThere(EntryPath(name)); !old) return {{old.error}};
  const std::optional<std::string> sealed = Seal(*key, name, value);
  return sealed ? Files::WriteSecret(EntryPath(name), *sealed) : Files::Outcome{"The value could not be encrypted"};
}

Files::Result<bool> SealedStore::Delete(const std::string& name) const {
  if (!Files::Exists(EntryPath(name))) return {};
  const Files::Outcome deleted = Files::Delete(EntryPath(name));
  return {deleted, !!deleted};
}

Files::Path SealedStore::EntryPath(const std::string& name) const {
  return EntriesFolder() / Hashes::Hex(Hashes::Sha256(name));
}

Files::Result<std::optional<std::string>> SealedStore::ReadKey() const {
  auto key = ReadIfThere(KeyPath());
  if (key && key->has_value() && (*key)->size() != kKeyBytes) key.value.reset();
  return key;
}

Files::Result<std::string> SealedStore::ReadOrMakeKey() const {
  // A folder that cannot be made fails the write below.
  Files::CreateFolder(_folder);
  // A key that cannot be read right now may still be good, so only a missing one, or one of the wrong length, is
  // replaced.
  const auto old = ReadIfThere(KeyPath());
  if (!old) return {{old.error}};
  if (old->has_value() && (*old)->size() == kKeyBytes) return {{}, **old};
  // Other apps make this key too when they pass a change on to this keychain. Of those that make it at once, the first
  // to put it in place wins and the others read it; none waits for another.
  if (old->has_value()) Files::DeleteIfHolding(KeyPath(), **old);
  const std::string key = Hashes::SecureRandomBytes(kKeyBytes);
  const Files::Result<bool> isMade = Files::WriteSecretIfMissing(KeyPath(), key);
  if (!isMade || *isMade) return {isMade, key};
  const auto theirs = ReadKey();
  if (!theirs || !theirs->has_value()) return {{theirs ? "The key that another app made is gone" : theirs.error}};
  return {{}, **theirs};
}

}  // namespace zumi
