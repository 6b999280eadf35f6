#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "driver/player.h"

namespace zumi::fuzz {

/// One kind of data that comes from outside, and everything that the running app does with it.
struct Target {
  const char* name;
  /// Well-formed examples to start from.
  std::vector<std::string> (*seeds)();
  /// May log errors; anything worse is a finding. Leaves the app on its home screen.
  void (*feed)(Player& app, const std::string& input);
  /// How many inputs the tests feed it: a few seconds' worth.
  int shortRun;
};

std::span<const Target> Targets();

/// Brings a new launch to the home screen, from where no address that is made up can reach the network.
void Prepare(Player& app);
/// Throws what the target throws, or the first fault that it causes.
void Feed(const Target& target, Player& app, const std::string& input);

}  // namespace zumi::fuzz
