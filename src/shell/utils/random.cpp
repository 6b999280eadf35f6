/*
 * Makes random strings, and supplies the default dice for `ShuffleIList`.
 */
#include "shell/utils/random.h"

#include <random>
#include <string_view>

#include "platform/core/random.h"

namespace zumi::Utils {

std::string GenerateRandomString(int length, const RandomSource& random) {
  constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr int kSize = kAlphabet.size();
  std::random_device entropy;
  // This distribution includes its upper bound, hence `kSize - 1`, whereas a `RandomSource`
  // excludes its argument and is given `kSize`.
  std::uniform_int_distribution<int> anyIndex(0, kSize - 1);
  // A length of zero or less gives empty text.
  std::string text;
  while (std::ssize(text) < length) text += kAlphabet.at(random ? random(kSize) : anyIndex(entropy));
  return text;
}

int RollDice(int sides) { return Random::Range(0, sides); }

}  // namespace zumi::Utils
