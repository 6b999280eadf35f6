#pragma once

#include <spawn.h>

/// How the programs that this process starts begin: with every signal at its default and none blocked, whatever this
/// process ignores or blocks for itself. The C library's own two signals, 32 and 33, are the exception: it ignores them
/// in a program that it starts, and nothing can set them back from outside.
namespace zumi::ProgramStart {

/// For `posix_spawn`.
class Attributes {
 public:
  Attributes();
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;
  ~Attributes() { posix_spawnattr_destroy(&_attributes); }

  const posix_spawnattr_t* Get() const { return &_attributes; }

 private:
  posix_spawnattr_t _attributes;
};

/// For a forked child just before it runs another program. Safe to call there: it only makes system calls.
void ResetSignals();

}  // namespace zumi::ProgramStart
