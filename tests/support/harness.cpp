/*
 * Runs each launch of the app in a forked child and brings its outcome back to the test. Start
 * forks; the child runs the body through RunLaunch and Conclude, which writes the clock and a text
 * to the result file; Finish waits, judges the exit status and reads that file. The clock it reads
 * becomes the start of the next launch. Apps launched together also share a Meeting in mapped
 * memory.
 */
#include "support/harness.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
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

/// What apps launched together share, in memory that their processes share.
struct Meeting {
  int apps = 0;
  std::atomic<int> arrivals = 0;
};
Meeting* meeting = nullptr;

/// For each of the process's other threads, how often it has been switched out; nothing while one of them is awake.
std::optional<std::string> SleepingThreads() {
  // A thread that woke and slept again between two calls has a higher switch count, so equal
  // strings mean that none ran. An empty string means that there are no other threads.
  std::string switches;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == std::to_string(gettid())) continue;
    std::ifstream status(task.path() / "status");
    // A thread that ended since the listing has no status to read; the caller then tries again.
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
    // The child waits for one byte, which the parent writes only if the other threads' counts are
    // unchanged. The child closes its own write end first, or its read could not end when the
    // parent closes the pipe without writing.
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
  // Without a player, as when its constructor threw, there is nothing to quit or conclude, and no
  // result file is written.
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
  const bool hadFailed = testing::Test::HasFailure();
  const fs::path result = _scratch / "result";
  return Finish(Start(settings, result, body), result, hadFailed);
}

void TestPhone::LaunchUntilKilled(const std::function<void(Player&)>& body) {
  const bool hadFailed = testing::Test::HasFailure();
  const fs::path result = _scratch / "result";
  const auto untilKilled = [&](Player& app) {
    body(app);
    ADD_FAILURE() << "the launch was not killed";
    return std::string();
  };
  Finish(Start(settings, result, untilKilled), result, hadFailed, /*endsByKill=*/true);
}

std::vector<std::string> TestPhone::LaunchTogether(
    const std::vector<std::map<std::string, std::string>>& settingsOfEach,
    const std::function<std::string(Player&)>& body) {
  const bool hadFailed = testing::Test::HasFailure();
  // Mapped before the forks, so that the children inherit the same pages.
  void* shared = mmap(nullptr, sizeof(Meeting), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::runtime_error("cannot share memory");
  meeting = new (shared) Meeting{.apps = static_cast<int>(settingsOfEach.size())};
  const auto meetFirst = [&](Player& app) { return Meet(), body(app); };

  std::vector<std::pair<pid_t, fs::path>> launches;
  for (const auto& own : settingsOfEach) {
    std::map<std::string, std::string> launchSettings = own;
    // An insert keeps keys that are already there, so an app's own value wins over the common one.
    launchSettings.insert(settings.begin(), settings.end());
    const fs::path result = _scratch / ("result-" + std::to_string(launches.size()));
    launches.emplace_back(Start(launchSettings, result, meetFirst), result);
  }
  std::vector<std::string> results;
  std::int64_t latest = unixMilliseconds;
  // Finish sets the clock from each app: with ends at 5000 and then 3000 the last write would
  // leave 3000, so the latest is kept aside.
  for (const auto& [child, result] : launches) {
    results.push_back(Finish(child, result, hadFailed));
    latest = std::max(latest, unixMilliseconds);
  }
  unixMilliseconds = latest;
  munmap(shared, sizeof(Meeting));
  meeting = nullptr;
  return results;
}

void TestPhone::Meet() {
  if (!meeting) throw std::logic_error("only apps launched together meet");
  static int meetings = 0;
  // Arrivals are never reset, so the target grows: with three apps the second meeting waits for
  // six. Each app must therefore meet equally often, counting the meeting that LaunchTogether adds
  // before the body.
  const int everyone = ++meetings * meeting->apps;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (++meeting->arrivals; meeting->arrivals < everyone; std::this_thread::yield()) {
    if (std::chrono::steady_clock::now() > giveUp) throw std::runtime_error("the other apps never came to meet");
  }
}

pid_t TestPhone::Start(const std::map<std::string, std::string>& launchSettings, const fs::path& result,
                       const std::function<std::string(Player&)>& body) const {
  Options launch = options;
  if (!launchSettings.empty()) {
    launch.settings = fs::path(result).replace_extension(".yaml");
    std::ofstream file(launch.settings);
    for (const auto& [name, value] : launchSettings) file << name << ": " << value << '\n';
  }
  resultFile = result;
  // A launch that is killed may write no result, and an earlier one must not be read in its place.
  fs::remove(resultFile);
  // Text still buffered at the fork could be printed by both processes.
  std::fflush(nullptr);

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
  return child;
}

std::string TestPhone::Finish(pid_t child, const fs::path& result, bool hadFailed, bool endsByKill) {
  int status = 0;
  waitpid(child, &status, 0);
  const bool isKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  // The child inherits a failure from before the launch and so exits with 1 even if it went well;
  // that is not reported again.
  if ((endsByKill ? !isKilled : status != 0) && !hadFailed) {
    ADD_FAILURE() << "the launch failed with status " << status << "; see above";
  }
  std::ifstream file(result);
  // With no result file the clock stays as it was. From "1700", a newline and "ab", the clock
  // takes 1700, ignore drops the newline and "ab" is returned.
  if (std::int64_t clock = 0; file >> clock) unixMilliseconds = clock;
  file.ignore();
  return {std::istreambuf_iterator<char>(file), {}};
}

// Leaves through _exit, so Quit is not called and the player is not destroyed, yet what was logged
// is still checked.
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
  // Steps up twice from the running program: /b/tests/run gives /b.
  const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
  Resources::AddShippedRoots();
  Resources::AddRoot(build / "baked_fixtures");
  Resources::AddRoot(build / "fixtures");
}

}  // namespace zumi
