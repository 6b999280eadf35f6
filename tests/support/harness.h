#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "driver/disk.h"
#include "driver/player.h"

namespace zumi {

/// A phone with empty storage, on which the app can be launched any number of times.
///
///     TestPhone phone;
///     phone.Launch([](Player& app) {
///       app.WaitForScene("Home");
///       app.Tap("PlayButton");
///     });
///
/// Each launch is a forked process, so its body sees the test's variables but cannot change them: it hands text back by
/// returning it. A launch fails the test on any fault, and on any logged error that it has not taken.
class TestPhone {
 public:
  TestPhone();

  /// For the launches from now on. `firstScene` may name a scene under tests/fixtures/Scenes.
  Options options;
  /// Lines of the settings file, as name and YAML value.
  std::map<std::string, std::string> settings;
  /// The phone's clock, which goes on from one launch to the next.
  std::int64_t unixMilliseconds;

  const std::filesystem::path& Folder() const { return options.device; }

  template <class Body>
  auto Launch(Body body) {
    if constexpr (std::is_void_v<std::invoke_result_t<Body, Player&>>) {
      Run([&](Player& app) { return body(app), std::string(); });
    } else {
      return Run(body);
    }
  }

  /// Launches one app for each of `settingsOfEach`, each with the `settings` above and its own on top, and waits for
  /// them all. Their bodies begin at the same moment. Gives what each body returns, in the same order.
  std::vector<std::string> LaunchTogether(const std::vector<std::map<std::string, std::string>>& settingsOfEach,
                                          const std::function<std::string(Player&)>& body);
  /// Inside a launch of `LaunchTogether`: waits until each of the apps has come here too.
  static void Meet();

  /// Inside a launch: ends the process at once, as when the system kills the app.
  [[noreturn]] static void Kill(Player& app);
  /// A launch that something in its body has arranged to be killed by SIGKILL, as by the system. It fails if it ends
  /// in any other way.
  void LaunchUntilKilled(const std::function<void(Player&)>& body);

 private:
  std::string Run(const std::function<std::string(Player&)>& body);
  /// Forks a launch that leaves its result in `result`.
  pid_t Start(const std::map<std::string, std::string>& launchSettings, const std::filesystem::path& result,
              const std::function<std::string(Player&)>& body) const;
  /// Waits for the launch to end, and gives its result.
  std::string Finish(pid_t child, const std::filesystem::path& result, bool hadFailed, bool endsByKill = false);

  ScratchFolder _scratch;
};

/// One launch of the engine alone, with no scene and no managers.
void RunEngine(const std::function<void(Player&)>& body);

/// A tree from a template written in the test, at the root of the active scene unless it is given a parent.
Ref<Node> Build(const std::string& yaml, Ref<Node> parent = nullptr);

/// Adds tests/fixtures, and the art baked from it, to the shipped resources.
void UseFixtures();

MATCHER_P2(IsNear, x, y, "") { return std::abs(arg.x - x) < 0.5f && std::abs(arg.y - y) < 0.5f; }

}  // namespace zumi

namespace glm {
inline void PrintTo(const vec2& v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ')'; }
inline void PrintTo(const ivec2& v, std::ostream* out) { *out << v.x << 'x' << v.y; }
}  // namespace glm
