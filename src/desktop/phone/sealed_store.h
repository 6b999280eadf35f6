#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/core/files.h"

namespace zumi {

/// A keychain on disk: one file for each entry, sealed with AES-GCM under a key file that only the user can read. An
/// entry that was damaged or tampered with reads as missing, and so does every entry once the key is gone. A file that
/// is there but cannot be read right now is a failure instead: its values may still be good. Any thread or process may
/// use it.
class SealedStore {
 public:
  explicit SealedStore(Files::Path folder) : _folder(std::move(folder)) {}

  /// Nothing for an entry that is missing or does not open.
  Files::Result<std::optional<std::string>> Get(const std::string& name) const;
  /// Every entry that opens.
  Files::Result<std::map<std::string, std::string>> GetAll() const;

  /// Fails, and writes over nothing, where the key or the entry is there but cannot be read now.
  Files::Outcome Set(const std::string& name, const std::string& value) const;
  /// Whether there was such an entry; it fails when the entry is still there.
  Files::Result<bool> Delete(const std::string& name) const;
  Files::Outcome Clear() const { return Files::DeleteFolder(_folder); }

 private:
  Files::Path KeyPath() const { return _folder / "key"; }
  Files::Path EntriesFolder() const { return _folder / "entries"; }
  Files::Path EntryPath(const std::string& name) const;
  /// Nothing when there is no key that could open an entry.
  Files::Result<std::optional<std::string>> ReadKey() const;
  Files::Result<std::string> ReadOrMakeKey() const;

  Files::Path _folder;
};

}  // namespace zumi
