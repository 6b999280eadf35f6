#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "driver/player.h"

namespace zumi::soak {

/// A phone whose screen, platform and language follow from the seed. Any 18 seeds in a row give every screen on every
/// platform.
Options PhoneFor(std::uint64_t seed, const std::filesystem::path& device);
std::string NameOf(const Options& phone);

/// One run of the app, in a process of its own.
struct Launch {
  Options phone;
  /// Runs in that process before the app starts.
  std::function<void()> prepare;
  bool endsByKill = false;

  /// Gives what `body` returned. Throws, with the end of the log, after an exception, a fault, a sanitizer's report
  /// or a hang.
  std::string Run(const std::function<std::string(Player&)>& body) const;
  /// For a body that will not live to return. The last result counts.
  static void LeaveResult(std::string_view result);
};

/// Throws the first fault since the last call.
void ExpectNoFault(Player& app);

/// Waits for the home screen and for the account, and gives a fingerprint of the account.
std::string ReachHome(Player& app);
/// Empty while the account is not set up.
std::string AccountFingerprint();

}  // namespace zumi::soak
