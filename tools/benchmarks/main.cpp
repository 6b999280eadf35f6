// Prints a table of measurements beside their budgets. Arguments pick benchmarks by name. Use a release build.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>

#include <CLI/CLI.hpp>

#include "benchmarks/benchmark.h"
#include "platform/core/command_line.h"
#include "platform/core/files.h"
#include "platform/core/hashes.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace zumi {
namespace {

// Differs from EXIT_FAILURE, so that a caller can tell wrong arguments from a benchmark that did
// not finish.
constexpr int kBadInput = 2;

// A static inside the function is made on first use, so AddBenchmark may be called before `main`
// starts.
std::map<std::string, void (*)(Options)>& Benchmarks() {
  static std::map<std::string, void (*)(Options)> benchmarks;
  return benchmarks;
}

// Gives each benchmark a new folder and process, so nothing carries over to the next. A failure is
// logged and returned, not thrown, and the folder is deleted either way.
bool Run(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / ("cupcakes-" + Hashes::NewGuid());
  bool hasRun = true;
  try {
    InOwnProcess([&] { Benchmarks().at(name)({.device = folder, .locale = "en_US", .seed = 1}); });
  } catch (const std::exception&) {
    Log::Error("The benchmark [{}] did not finish", name);
    hasRun = false;
  }
  Files::DeleteFolder(folder);
  return hasRun;
}

}  // namespace

// The first benchmark of a name stays; a second one is not added and gives false.
bool AddBenchmark(const char* name, void (*run)(Options)) { return Benchmarks().emplace(name, run).second; }

void Report(std::string_view what, double measured, double budget, std::string_view unit) {
  fmt::print("| {} | {:.4g} {} | {:.4g} {} | {} |\n", what, measured, unit, budget, unit,
             measured <= budget ? "yes" : "**no**");
}

void InOwnProcess(const std::function<void()>& work) {
  // Text still buffered would be copied by the fork and printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    int code = EXIT_SUCCESS;
    try {
      work();
    } catch (const std::exception& error) {
      Log::Error("{}", error.what());
      code = EXIT_FAILURE;
    }
    // `_exit` does not flush the streams, so this has to.
    std::fflush(nullptr);
    _exit(code);
  }
  // A signal also makes the status non-zero, so a crash throws here just as an exception in `work`
  // does.
  if (int status = 0; waitpid(child, &status, 0) < 0 || status != 0) throw std::runtime_error("a launch failed");
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Reads the kernel's high-water mark, so it may be called after the peak has passed. A line
// "VmHWM: 204800 kB" gives 200.
double PeakMebibytes(int processId) {
  std::ifstream status(fmt::format("/proc/{}/status", processId));
  for (std::string word; status >> word;) {
    if (double kibibytes = 0; word == "VmHWM:" && status >> kibibytes) return kibibytes / 1024;
  }
  throw std::runtime_error("the process has ended");
}

}  // namespace zumi

int main(int argc, char** argv) {
  using namespace zumi;
  Log::SetThreshold(Log::Level::Error);
  std::vector<std::string> known, names;
  for (const auto& benchmark : Benchmarks()) known.push_back(benchmark.first);

  CLI::App parser("Prints a table of measurements beside their budgets. Use a release build.", "cupcakes-benchmarks");
  parser.add_option("name", names, "Runs only these benchmarks (default: all)")->type_name("NAME");
  parser.footer("The benchmarks:\n  " + Text::Join(known, "\n  "));
  try {
    CommandLine::Parse(parser, argc, argv);
    for (const std::string& name : names) {
      if (!Benchmarks().contains(name)) {
        throw std::invalid_argument(
            fmt::format("there is no benchmark [{}]; the benchmarks are {}", name, Text::Join(known, ", ")));
      }
    }
  } catch (const CLI::Success& help) {
    // Asking for help arrives as an exception too, and has to be caught before the general
    // handler, which would report it as bad input.
    return parser.exit(help);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", parser.get_name(), error.what());
    return kBadInput;
  }
  if (names.empty()) names = known;
  fmt::print("| What | Measured | Budget | Within |\n|---|---|---|---|\n");
  // Counting calls Run for each name, so one failure does not keep the rest from running.
  return std::count_if(names.begin(), names.end(), Run) == std::ssize(names) ? EXIT_SUCCESS : EXIT_FAILURE;
}
