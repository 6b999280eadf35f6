#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/core/files.h"

namespace zumi {

/// A keychain on disk: one file for each entry, sealed with AES-GCM under a key file that only the user can read. An
/// entry that was damaged or tampered with reads as missing. Any thread or process may use it.
class SealedStore {
 public:
  explicit SealedStore(Files::Path folder) : _folder(std::move(folder)) {}

  std::optional<std::string> Get(const std::string& name) const;
  /// Every entry that can be read.
  std::map<std::string, std::string> GetAll() const;

  Files::Outcome Set(const std::string& name, const std::string& value) const;
  /// Whether there was such an entry and it is gone.
  bool Delete(const std::string& name) const;
  void Clear() const { Files::DeleteFolder(_folder); }

 private:
  Files::Path KeyPath() const { return _folder / "key"; }
  Files::Path EntriesFolder() const { return _folder / "entries"; }
  Files::Path EntryPath(const std::string& name) const;
  Files::Result<std::string> ReadOrMakeKey() const;

  Files::Path _folder;
};

}  // namespace zumi
