#include "support/harness.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/scene/tree_builder.h"

namespace zumi {
namespace {

namespace fs = std::filesystem;

/// Where a launch leaves its clock and its result for the test.
fs::path resultFile;

/// For each of the process's other threads, how often it has been switched out; nothing while one of them is awake.
std::optional<std::string> SleepingThreads() {
  std::string switches;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == std::to_string(gettid())) continue;
    std::ifstream status(task.path() / "status");
    if (!status) return std::nullopt;
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("State:") && line.find("(sleeping)") == std::string::npos) return std::nullopt;
      if (line.starts_with("Pid:") || line.find("ctxt_switches") != std::string::npos) switches += line;
    }
  }
  return switches;
}

struct Fork {
  pid_t child;    ///< 0 in the child.
  bool wasAlone;  ///< The process had no other threads.
};

/// A lock that another thread, such as a test server's, holds during a fork stays locked in the child for ever. So the
/// child goes on only once those threads are known to have slept through the fork; if not, it is made again.
Fork ForkWhileOthersSleep() {
  for (;; std::this_thread::yield()) {
    const std::optional<std::string> before = SleepingThreads();
    if (!before) continue;
    int gate[2];
    if (pipe(gate) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");

    char go = 0;
    const bool isSound = child == 0 ? close(gate[1]) == 0 && read(gate[0], &go, 1) == 1
                                    : SleepingThreads() == before && write(gate[1], &go, 1) == 1;
    close(gate[0]);
    if (child != 0) close(gate[1]);
    if (isSound) return {child, before->empty()};
    if (child == 0) _exit(EXIT_FAILURE);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
}

/// Checks what the run logged, leaves its result, and gives its exit code.
int Conclude(Player& app, const std::string& result) {
  const Driver::Happenings happened = app.TakeHappenings();
  EXPECT_THAT(happened.faults, testing::IsEmpty());
  EXPECT_THAT(happened.errors, testing::IsEmpty()) << "an error that a test expects is taken with TakeErrors()";
  std::ofstream(resultFile) << Clock::UnixMilliseconds() << '\n' << result;
  std::fflush(nullptr);
  return testing::Test::HasFailure() ? 1 : 0;
}

int RunLaunch(const Options& options, const std::function<std::string(Player&)>& body) {
  std::optional<Player> app;
  std::string result;
  try {
    result = body(app.emplace(options));
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  if (!app) return 1;
  app->Quit();
  return Conclude(*app, result);
}

}  // namespace

TestPhone::TestPhone() : unixMilliseconds(Clock::UnixMilliseconds()) {
  options.device = _scratch / "device";
  options.locale = "en_US";
  options.seed = 1;
}

std::string TestPhone::Run(const std::function<std::string(Player&)>& body) {
  Options launch = options;
  if (!settings.empty()) {
    std::ofstream file(launch.settings = _scratch / "settings.yaml");
    for (const auto& [name, value] : settings) file << name << ": " << value << '\n';
  }
  resultFile = _scratch / "result";
  fs::remove(resultFile);
  std::fflush(nullptr);

  const bool hadFailed = testing::Test::HasFailure();
  const auto [child, wasAlone] = ForkWhileOthersSleep();
  if (child == 0) {
    if (!std::getenv("CUPCAKES_TEST_LOG")) Log::SetThreshold(Log::Level::Error);
    UseFixtures();
    Clock::Set(unixMilliseconds);
    const int code = RunLaunch(launch, body);
    std::fflush(nullptr);
    // A full exit looks for leaks, and would count as leaked what the threads that were not forked hold.
    wasAlone ? std::exit(code) : _exit(code);
  }

  int status = 0;
  waitpid(child, &status, 0);
  if (status != 0 && !hadFailed) ADD_FAILURE() << "the launch failed with status " << status << "; see above";
  std::ifstream file(resultFile);
  if (std::int64_t clock = 0; file >> clock) unixMilliseconds = clock;
  file.ignore();
  return {std::istreambuf_iterator<char>(file), {}};
}

void TestPhone::Kill(Player& app) { _exit(Conclude(app, "")); }

void RunEngine(const std::function<void(Player&)>& body) {
  TestPhone phone;
  phone.options.firstScene = "";
  phone.Launch(body);
}

Ref<Node> Build(const std::string& yaml, Ref<Node> parent) {
  return TreeBuilder::Place(TreeBuilder::Build(Template::Expand(Data::FromYaml(yaml, "test.yaml"))), parent);
}

void UseFixtures() {
  const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
  Resources::AddShippedRoots();
  Resources::AddRoot(build / "baked_fixtures");
  Resources::AddRoot(build / "fixtures");
}

}  // namespace zumi
