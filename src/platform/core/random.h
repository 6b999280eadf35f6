#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>

/// The game's dice: repeatable from a seed, and so not for secrets. Main thread only.
namespace zumi::Random {

void Seed(std::uint64_t seed);

/// From `min` up to but not including `max`; `min` when that range is empty.
int Range(int min, int max);
float Range(float min, float max);

template <class List>
const auto& Pick(const List& list) {
  if (std::empty(list)) throw std::out_of_range("nothing to pick from");
  return *std::next(std::begin(list), Range(0, static_cast<int>(std::size(list))));
}

}  // namespace zumi::Random
