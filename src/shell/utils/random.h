#pragma once

#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace zumi::Utils {

/// Draws a number from 0 up to but not including its argument.
using RandomSource = std::function<int(int)>;

/// Letters and digits. Without a source they are unpredictable, whatever the game's seed, and any thread may ask.
std::string GenerateRandomString(int length, const RandomSource& random = {});

/// Draws with the game's dice.
int RollDice(int sides);

template <class List>
void ShuffleIList(List& list, const RandomSource& random = RollDice) {
  for (int count = static_cast<int>(std::size(list)); count > 1; --count) {
    std::swap(list[random(count)], list[count - 1]);
  }
}

}  // namespace zumi::Utils
