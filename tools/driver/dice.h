#pragma once

#include <cstdint>
#include <iterator>
#include <random>

namespace zumi {

/// Random choices that repeat from a seed, and leave the game's own dice alone.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : _engine(seed) {}

  /// From 0 up to but not including `limit`; 0 when that range is empty.
  int Below(std::size_t limit) { return limit > 0 ? static_cast<int>(_engine() % limit) : 0; }
  float Between(float low, float high) { return std::uniform_real_distribution(low, high)(_engine); }
  bool Chance(float probability) { return Between(0, 1) < probability; }

  template <class List>
  auto& Pick(List& list) {
    return *std::next(std::begin(list), Below(std::size(list)));
  }

 private:
  std::mt19937_64 _engine;
};

}  // namespace zumi
