/*
 * Feeds each fuzz target a repeatable series of seeds and mutations inside a launched app, and
 * fails if one throws.
 */
#include "fuzz/mutate.h"
#include "fuzz/targets.h"
#include "platform/core/log.h"
#include "support/harness.h"

namespace zumi {
namespace {

class FuzzTarget : public testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzTarget, TakesSeededMutationsWithoutAFault) {
  constexpr int kMostMutationsInARow = 6;
  const fuzz::Target& target = GetParam();
  TestPhone().Launch([&](Player& app) {
    Log::SetThreshold(Log::Level::Fault);
    fuzz::Prepare(app);
    const std::vector<std::string> seeds = target.seeds();
    Dice dice(1);
    std::string input;
    for (int run = 0; run < target.shortRun; ++run) {
      // Run 0 picks a seed, runs 1 to 5 each mutate the input before, and run 6 picks a seed
      // again. The dice start from a fixed number, so a failure comes back.
      input = run % kMostMutationsInARow == 0 ? dice.Pick(seeds) : fuzz::Mutate(input, dice);
      ASSERT_NO_THROW(fuzz::Feed(target, app, input)) << input;
    }
    app.Settle();
    app.TakeErrors();
  });
}

INSTANTIATE_TEST_SUITE_P(, FuzzTarget, testing::ValuesIn(fuzz::Targets().begin(), fuzz::Targets().end()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zumi
