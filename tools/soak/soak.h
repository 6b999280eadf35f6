#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zumi::soak {

/// One piece of a soak run, on a phone of its own. It throws what it finds, and otherwise tells what it did.
struct Trial {
  std::string name;
  std::function<std::string()> run;
};

/// `inputs` random inputs in all, over launches that take turns at screens, platforms and languages.
std::vector<Trial> MonkeyTrials(std::uint64_t seed, int inputs);
/// `kills` kills in all, each followed by a look at the stored files and a relaunch.
std::vector<Trial> KillTrials(std::uint64_t seed, int kills);
/// Storage that is damaged all over, read-only or full; then up to `files` of the stored files, each alone.
std::vector<Trial> DamageTrials(std::uint64_t seed, int files);

}  // namespace zumi::soak
