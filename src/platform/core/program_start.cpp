/*
 * Gives started programs default, unblocked signals, through spawn attributes or by direct calls
 * in a forked child.
 */
#include "platform/core/program_start.h"

#include <csignal>

namespace zumi::ProgramStart {

Attributes::Attributes() {
  posix_spawnattr_init(&_attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&_attributes, &all);
  posix_spawnattr_setsigmask(&_attributes, &none);
  // Without these flags `posix_spawn` ignores both sets.
  posix_spawnattr_setflags(&_attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

void ResetSignals() {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &byDefault, nullptr);
  // Unblocked last, so that a pending signal can't run an inherited handler.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace zumi::ProgramStart
