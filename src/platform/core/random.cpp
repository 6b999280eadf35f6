/*
 * One generator, seeded from the system until `Seed` replaces its state, serves both ranges.
 */
#include "platform/core/random.h"

#include <random>

namespace zumi::Random {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator(std::random_device{}());
  return generator;
}

}  // namespace

void Seed(std::uint64_t seed) { Generator().seed(seed); }

// The distribution includes its upper end, hence `max - 1`: (0, 3) gives 0, 1 or 2.
int Range(int min, int max) { return max > min ? std::uniform_int_distribution(min, max - 1)(Generator()) : min; }

float Range(float min, float max) { return min + (max - min) * std::uniform_real_distribution(0.f, 1.f)(Generator()); }

}  // namespace zumi::Random
