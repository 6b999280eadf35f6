// The game as a player starts it, in a real window on a display of its own. Needs Xvfb and xdotool.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "benchmarks/benchmark.h"
#include "platform/core/files.h"
#include "platform/core/program_start.h"

namespace zumi {
namespace {

using namespace std::chrono_literals;

// The game's window is then 540x960.
constexpr int kDesktopWidth = 1280, kDesktopHeight = 1067;
constexpr unsigned char kPale = 224;

void Await(const std::function<bool()>& condition, const char* what) {
  for (const auto end = std::chrono::steady_clock::now() + 60s; !condition(); std::this_thread::sleep_for(500us)) {
    if (std::chrono::steady_clock::now() > end) throw std::runtime_error(fmt::format("waited in vain for {}", what));
  }
}

/// A program that runs for as long as this lives.
class Running {
 public:
  explicit Running(const std::string& commandLine) : _id(fork()) {
    if (_id != 0) return;
    ProgramStart::ResetSignals();
    execl("/bin/sh", "sh", "-c", ("exec 2>/dev/null " + commandLine).c_str(), nullptr);
    _exit(EXIT_FAILURE);
  }
  Running(const Running&) = delete;
  ~Running() {
    kill(_id, SIGTERM);
    waitpid(_id, nullptr, 0);
  }

  pid_t Id() const { return _id; }

  double ProcessorMilliseconds() const {
    clockid_t clock{};
    timespec time{};
    clock_getcpuclockid(_id, &clock);
    clock_gettime(clock, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
  }

 private:
  pid_t _id;
};

/// A black display whose pixels lie in a file.
class Desktop {
 public:
  explicit Desktop(const Files::Path& folder) : _pixels(folder / "Xvfb_screen0") {
    Files::CreateFolder(folder);
    _server.emplace(fmt::format("Xvfb -br -noreset -screen 0 {0}x{1}x24 -fbdir '{2}' -displayfd 1 >'{2}/display'",
                                kDesktopWidth, kDesktopHeight, folder.string()));
    std::string number;
    Await([&] { return !!(std::ifstream(folder / "display") >> number); }, "Xvfb");
    setenv("DISPLAY", (":" + number).c_str(), true);
    unsetenv("WAYLAND_DISPLAY");
  }

  /// Both programs' first pictures are pale in the middle: the empty window is white, the splash's backdrop cream. A
  /// frame drawn before the splash has loaded shows only the dark letterbox there, and does not count.
  bool ShowsAPicture() const {
    std::ifstream file(_pixels, std::ios::binary);
    file.seekg(-4 * (kDesktopWidth * (kDesktopHeight / 2) + kDesktopWidth / 2), std::ios::end);
    unsigned char pixel[3] = {};
    file.read(reinterpret_cast<char*>(pixel), sizeof pixel);
    return std::ranges::all_of(pixel, [](unsigned char channel) { return channel >= kPale; });
  }

  double MillisecondsToFirstPicture(const std::string& commandLine) const {
    Await([this] { return !ShowsAPicture(); }, "an empty desktop");
    std::optional<Running> program;
    return Milliseconds([&] {
      program.emplace(commandLine);
      Await([this] { return ShowsAPicture(); }, "the first picture");
    });
  }

 private:
  Files::Path _pixels;
  std::optional<Running> _server;
};

std::string Sibling(const char* program) {
  return fmt::format("'{}'", std::filesystem::read_symlink("/proc/self/exe").replace_filename(program).string());
}

std::string Game(const Options& options) {
  return fmt::format("{} --device '{}'", Sibling("cupcakes"), (options.device / "phone").string());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

BENCHMARK(StartToFirstPicture) {
  const Desktop desktop(options.device);
  std::vector<double> empty, game;
  for (int run = 0; run < 11; ++run) {
    empty.push_back(desktop.MillisecondsToFirstPicture(Sibling("empty-window")));
    game.push_back(desktop.MillisecondsToFirstPicture(Game(options)));
  }
  Report(fmt::format("Start to first picture (an empty window: {:.0f} ms)", Median(empty)), Median(game),
         1.3 * Median(empty), "ms");
}

BENCHMARK(HomeInAWindow) {
  constexpr auto kWatched = 5s;
  const Desktop desktop(options.device);
  const Files::Path log = options.device / "log";
  const Running game(fmt::format("{} 2>'{}'", Game(options), log.string()));
  // Home asks for updates as it opens.
  Await([&] { return Files::Read(log)->find("get_game_update") != std::string::npos; }, "Home");
  std::this_thread::sleep_for(kWatched);
  Report("Peak memory up to Home, in a window with software OpenGL", PeakMebibytes(game.Id()), 200, "MiB");

  if (std::system("xdotool search --name 'Zumi Cupcakes' windowunmap --sync") != 0)
    throw std::runtime_error("xdotool failed");
  std::this_thread::sleep_for(1s);
  const double before = game.ProcessorMilliseconds();
  std::this_thread::sleep_for(kWatched);
  Report("Processor time while minimised", (game.ProcessorMilliseconds() - before) / kWatched.count(), 5, "ms/s");
}

}  // namespace zumi
