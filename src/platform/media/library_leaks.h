#pragma once

// The leak checker's own switches; null in a build without it.
extern "C" [[gnu::weak]] void __lsan_disable();
extern "C" [[gnu::weak]] void __lsan_enable();

namespace zumi {

/// While this lives, the leak checker overlooks what the thread allocates. It goes around library calls that are known
/// to leak: graphics drivers are unloaded before the check, so a list of suppressions could not name them.
class IgnoreLibraryLeaks {
 public:
  IgnoreLibraryLeaks() {
    if (__lsan_disable) __lsan_disable();
  }
  IgnoreLibraryLeaks(const IgnoreLibraryLeaks&) = delete;
  ~IgnoreLibraryLeaks() {
    if (__lsan_enable) __lsan_enable();
  }
};

}  // namespace zumi
