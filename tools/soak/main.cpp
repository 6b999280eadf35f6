/*
 * Turns the command line into a list of trials, runs each in a forked child and counts the
 * failures. A subcommand only stores a plan; once parsing is over, the plan makes the trials and
 * the name filter thins them. The exit code is 2 for bad arguments, and 1 when a trial failed or
 * none was left to run.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "platform/core/command_line.h"
#include "soak/soak.h"

namespace zumi::soak {
namespace {

constexpr int kBadInput = 2;

bool Report(const Trial& trial) {
  try {
    // The trial runs before anything is printed, so one that throws leaves no ok line.
    fmt::print("ok      {}: {}\n", trial.name, trial.run());
    return true;
  } catch (const std::exception& error) {
    fmt::print("FAILED  {}: {}\n", trial.name, error.what());
    return false;
  }
}

/// Runs each trial in a process of its own, `jobs` at a time, and counts those that fail.
int RunAll(const std::vector<Trial>& trials, int jobs) {
  int running = 0, failed = 0;
  const auto awaitOne = [&] {
    int status = 0;
    // Takes whichever child ends first. A crash counts like exit code 1, since either makes the
    // status nonzero.
    wait(&status);
    failed += status != 0;
    --running;
  };
  for (const Trial& trial : trials) {
    if (running == jobs) awaitOne();
    std::fflush(nullptr);
    if (fork() == 0) {
      const bool hasPassed = Report(trial);
      std::fflush(nullptr);
      // The child must end here, or it would go on with the parent's loop. _exit does not flush,
      // hence the line before.
      _exit(hasPassed ? 0 : 1);
    }
    ++running;
  }
  while (running > 0) awaitOne();
  return failed;
}

int Main(int argc, char** argv) {
  std::uint64_t seed = 1;
  int jobs = 1, inputs = 1'000'000, kills = 200, files = std::numeric_limits<int>::max();
  std::string only;
  std::function<std::vector<Trial>()> plan;

  CLI::App parser("Tries to break Zumi Cupcakes", "cupcakes-soak");
  parser.require_subcommand(1)->fallthrough();
  parser.add_option("--seed", seed, "Of the first trial; the others count up from it");
  parser.add_option("--jobs", jobs, "Trials at a time")->check(CLI::Range(1, 256));
  parser.add_option("--only", only, "Runs the trials whose name contains this");
  const auto add = [&](const char* name, const char* about, auto makeTrials, const char* option, int& amount) {
    // makeTrials is copied because the parameter is gone by the time the plan runs. The seed and
    // the amount are Main's own variables, read only after parsing.
    parser.add_subcommand(name, about)
        ->callback([&, makeTrials] { plan = [&, makeTrials] { return makeTrials(seed, amount); }; })
        ->add_option(option, amount, "How many")
        ->check(CLI::NonNegativeNumber);
  };
  add("monkey", "Plays as a toddler does", MonkeyTrials, "--inputs", inputs);
  add("kills", "Kills the app at random moments", KillTrials, "--kills", kills);
  add("damage", "Starts the app on damaged, read-only and full storage", DamageTrials, "--files", files);
  try {
    CommandLine::Parse(parser, argc, argv);
  } catch (const CLI::Success& help) {
    // Success is itself a kind of Error in CLI11, so it has to be caught first.
    return parser.exit(help);
  } catch (const CLI::Error& error) {
    fmt::print(stderr, "{}: {}\n", parser.get_name(), error.what());
    return kBadInput;
  }

  std::vector<Trial> trials = plan();
  // Filtering after the plan is made lets each trial keep the seed it has in a full run.
  std::erase_if(trials, [&](const Trial& trial) { return trial.name.find(only) == std::string::npos; });
  const int failed = RunAll(trials, jobs);
  fmt::print("{} of {} trials failed\n", failed, trials.size());
  return failed > 0 || trials.empty();
}

}  // namespace
}  // namespace zumi::soak

int main(int argc, char** argv) {
  try {
    return zumi::soak::Main(argc, argv);
  } catch (const std::exception& error) {
    fmt::print(stderr, "cupcakes-soak: {}\n", error.what());
    return 1;
  }
}
