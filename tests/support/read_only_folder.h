#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace zumi {

/// While this lives, the calling thread can change nothing in the folder, even as root.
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

    // Root passes permissions by only through this capability.
    constexpr unsigned kOverride = CAP_TO_MASK(CAP_DAC_OVERRIDE);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
    syscall(SYS_capget, &header, sets);
    sets->effective = isWritable ? sets->effective | (sets->permitted & kOverride) : sets->effective & ~kOverride;
    syscall(SYS_capset, &header, sets);
  }

  std::filesystem::path _folder;
};

}  // namespace zumi
