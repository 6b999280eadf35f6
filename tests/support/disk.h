#pragma once

#include <sys/resource.h>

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

}  // namespace zumi
