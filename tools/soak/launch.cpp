/*
 * Picks a phone from a seed and runs the app on it in a forked child, whose standard error goes
 * into a pipe. The parent reads the pipe to its end, reaps the child and judges it by exit status
 * or signal. The result travels in the same stream as the log, behind a mark, so one left before a
 * kill can still be read.
 */
#include "soak/launch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <fmt/format.h>

#include "cloud/account/user.h"
#include "platform/core/hashes.h"
#include "platform/core/log.h"

namespace zumi::soak {
namespace {

constexpr unsigned kLongestLaunchSeconds = 1800;
constexpr std::size_t kShownLogBytes = 6000;
// The newline in front lets the mark start a line even when the log has left one unfinished. A
// result is read up to the next newline, so it has to be a single line.
constexpr std::string_view kResultMark = "\nResult of the launch: ";

int RunInChild(const Launch& launch, const std::function<std::string(Player&)>& body) {
  alarm(kLongestLaunchSeconds);
  Log::SetThreshold(Log::Level::Error);
  try {
    if (launch.prepare) launch.prepare();
    Player app(launch.phone);
    const std::string result = body(app);
    // Quitting comes before the check, so a fault during shutdown fails the launch too.
    app.Quit();
    ExpectNoFault(app);
    Launch::LeaveResult(result);
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}

std::string ReadToEnd(int file) {
  std::string text;
  char block[4096];
  for (ssize_t count; (count = read(file, block, sizeof block)) > 0;) text.append(block, count);
  close(file);
  return text;
}

}  // namespace

Options PhoneFor(std::uint64_t seed, const std::filesystem::path& device) {
  constexpr Platform kPlatforms[] = {Platform::Android, Platform::IOS, Platform::Editor};
  constexpr const char* kLocales[] = {"en_US", "he_IL", "ja_JP", "ru_RU", "th_TH", "de_DE", "zh_TW"};
  // Adding seed / 6 moves the platform on after each round of screens. Seeds 1, 7 and 13 share a
  // screen but get IOS, Editor and Android; plain seed % 3 would tie each screen to one platform.
  return {.screen = kSixScreens[seed % kSixScreens.size()],
          .device = device,
          .locale = kLocales[seed % std::size(kLocales)],
          .platform = kPlatforms[(seed + seed / kSixScreens.size()) % std::size(kPlatforms)],
          .seed = seed};
}

std::string NameOf(const Options& phone) {
  const char* platform = phone.platform == Platform::Android ? "android"
                         : phone.platform == Platform::IOS   ? "ios"
                                                             : "editor";
  return fmt::format("seed {} ({}x{} {} {})", *phone.seed, phone.screen.x, phone.screen.y, platform, phone.locale);
}

std::string Launch::Run(const std::function<std::string(Player&)>& body) const {
  // A pipe takes the log even while the launch can write to no file.
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("there is no pipe to be had");
  // Text still buffered at the fork would be written twice, once by each process.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], STDERR_FILENO);
    std::exit(RunInChild(*this, body));
  }
  // While the parent holds a writing end, the read below would never meet the end of the pipe.
  close(ends[1]);
  // Comes before the wait, because a child blocked on a full pipe would never exit.
  const std::string log = ReadToEnd(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);

  const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // With endsByKill even a clean exit is a failure; only SIGKILL will do.
  if (endsByKill ? signal != SIGKILL : status != 0) {
    throw std::runtime_error(fmt::format("the launch {}:\n{}", signal == SIGALRM ? "hung" : "failed",
                                         log.substr(log.size() - std::min(log.size(), kShownLogBytes))));
  }
  const std::size_t mark = log.rfind(kResultMark);
  if (mark == log.npos) return "";
  const std::size_t start = mark + kResultMark.size();
  return log.substr(start, log.find('\n', start) - start);
}

void Launch::LeaveResult(std::string_view result) { fmt::print(stderr, "{}{}\n", kResultMark, result); }

void ExpectNoFault(Player& app) {
  if (const auto faults = app.TakeFaults(); !faults.empty()) throw std::runtime_error("a fault: " + faults.front());
}

std::string AccountFingerprint() {
  if (!User::CanUseCloud()) return "";
  return Hashes::Hex(Hashes::Sha1(User::GetDeviceToken() + User::GetUserToken() + User::GetUserJwtPassphrase()));
}

std::string ReachHome(Player& app) {
  app.WaitForScene("Home");
  app.WaitUntil(User::CanUseCloud, "the account");
  return AccountFingerprint();
}

}  // namespace zumi::soak
