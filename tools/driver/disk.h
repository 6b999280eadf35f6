#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/hashes.h"

namespace zumi {

/// An empty folder that is deleted with this object.
class ScratchFolder {
 public:
  ScratchFolder() { Files::CreateFolder(_path); }
  ScratchFolder(const ScratchFolder&) = delete;
  ~ScratchFolder() { Files::DeleteFolder(_path); }

  const Files::Path& Path() const { return _path; }
  Files::Path operator/(const Files::Path& name) const { return _path / name; }

 private:
  Files::Path _path = std::filesystem::temp_directory_path() / ("cupcakes-" + Hashes::NewGuid());
};

/// While this lives, the process cannot write more than `bytesLeft` into any file. Unlike permissions, it binds root.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytesLeft = 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &_before);
    const rlimit limit{bytesLeft, _before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  FullDisk(const FullDisk&) = delete;
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &_before); }

 private:
  rlimit _before{};
};

/// Turns the capabilities in `mask` on or off for the calling thread and what it starts; on only as far as permitted.
inline void SetCapabilities(unsigned mask, bool isOn) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3};
  __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
  syscall(SYS_capget, &header, sets);
  sets->effective = isOn ? sets->effective | (sets->permitted & mask) : sets->effective & ~mask;
  syscall(SYS_capset, &header, sets);
}

/// While this lives, the calling thread and what it starts can change nothing in the folder, even as root.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : _folder(std::move(folder)) { SetWritable(false); }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ~ReadOnlyFolder() { SetWritable(true); }

 private:
  void SetWritable(bool isWritable) const {
    namespace fs = std::filesystem;
    const fs::perm_options change = isWritable ? fs::perm_options::add : fs::perm_options::remove;
    std::error_code vanished;
    fs::permissions(_folder, fs::perms::owner_write, change);
    for (const fs::path& path : fs::recursive_directory_iterator(_folder)) {
      fs::permissions(path, fs::perms::owner_write, change, vanished);
    }

    // Root writes past permissions only through this capability.
    SetCapabilities(CAP_TO_MASK(CAP_DAC_OVERRIDE), isWritable);
  }

  std::filesystem::path _folder;
};

/// While this lives, the file belongs to another user, and the calling thread and what it starts cannot change its
/// permissions, even as root: as a file marked immutable is. In a folder that cannot be written it cannot be moved
/// either.
class ForeignFile {
 public:
  explicit ForeignFile(std::filesystem::path file) : _file(std::move(file)) {
    struct stat status {};
    stat(_file.c_str(), &status);
    _owner = status.st_uid;
    _mode = status.st_mode & 07777;
    chown(_file.c_str(), kNobody, -1);
    chmod(_file.c_str(), 0666);
    // Root changes the permissions of another's file only through this capability.
    SetCapabilities(CAP_TO_MASK(CAP_FOWNER), false);
  }
  ForeignFile(const ForeignFile&) = delete;
  ~ForeignFile() {
    SetCapabilities(CAP_TO_MASK(CAP_FOWNER), true);
    struct stat status {};
    if (stat(_file.c_str(), &status) != 0 || status.st_uid != kNobody) return;  // Another file has taken its place.
    chown(_file.c_str(), _owner, -1);
    chmod(_file.c_str(), _mode);
  }

 private:
  static constexpr uid_t kNobody = 65534;

  std::filesystem::path _file;
  uid_t _owner = 0;
  mode_t _mode = 0;
};

/// While this lives, the calling thread and what it starts cannot read the file, even as root.
class UnreadableFile {
 public:
  explicit UnreadableFile(std::filesystem::path file) : _file(std::move(file)) { SetReadable(false); }
  UnreadableFile(const UnreadableFile&) = delete;
  ~UnreadableFile() { SetReadable(true); }

 private:
  void SetReadable(bool isReadable) const {
    namespace fs = std::filesystem;
    fs::permissions(_file, fs::perms::owner_read, isReadable ? fs::perm_options::add : fs::perm_options::remove);
    // Root reads past permissions through either of these capabilities.
    SetCapabilities(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH), isReadable);
  }

  std::filesystem::path _file;
};

/// A lock on a folder as another process would take it, such as `flock FOLDER sleep 8`. A launch forked meanwhile
/// shares it, and can let it go or take it again as that process would.
class LockedFolder {
 public:
  explicit LockedFolder(const std::filesystem::path& folder) : _folder(open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
    Take();
  }
  LockedFolder(const LockedFolder&) = delete;
  ~LockedFolder() { close(_folder); }

  void Take() const { flock(_folder, LOCK_EX); }
  void LetGo() const { flock(_folder, LOCK_UN); }

 private:
  int _folder;
};

}  // namespace zumi
