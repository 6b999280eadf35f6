/*
 * Splits the wanted inputs into trials, each of which launches the app on a scratch device and
 * lets a monkey loose on it. At intervals and after the last input, a GrownUp and a Baker have to
 * get a photo saved, which shows that the game can still be played. The trial's result sums up the
 * inputs by scene and the errors logged.
 */
#include <map>
#include <set>

#include <fmt/format.h>

#include "driver/baker.h"
#include "driver/disk.h"
#include "shell/windows/window_manager.h"
#include "soak/launch.h"
#include "soak/monkey.h"
#include "soak/soak.h"

namespace zumi::soak {
namespace {

constexpr int kInputsPerLaunch = 20'000;
constexpr int kInputsBetweenPhotos = 4'000;

/// Finishes whatever the monkey has left.
void ExpectPlayable(Player& app) {
  app.Settle();
  GrownUp(app).PlayToPhoto();
  app.TakeSaved();
  Baker(app).SavePhoto();
}

std::string Romp(Player& app, std::uint64_t seed, int inputs) {
  Monkey monkey(app, seed, /*passesGates=*/true);
  std::map<std::string, int> inputsByScene;
  for (int input = 1; input <= inputs; ++input) {
    const std::string scene = Player::SceneNames().back();
    ++inputsByScene[scene];
    try {
      if (scene == "SelectTheme" && !WindowManager::instance->IsBackButtonEnable) {
        throw std::runtime_error("the back key was left switched off");
      }
      monkey.Act();
      // In a full share of 20,000 inputs this holds five times; the last input is also a multiple
      // of 4,000 and is not checked twice.
      if (input % kInputsBetweenPhotos == 0 || input == inputs) {
        monkey.LetGo();
        ExpectPlayable(app);
      }
      ExpectNoFault(app);
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("at input {} in [{}], {}", input, scene, error.what()));
    }
  }
  Baker baker(app);
  baker.PlayNext();
  baker.PlaySession(static_cast<GameTheme>(seed % 4), {});

  std::string summary = fmt::format("{} inputs", inputs);
  for (const auto& [scene, count] : inputsByScene) summary += fmt::format(", {} {}", scene, count);
  const std::vector<std::string> errors = app.TakeErrors();
  // Logged errors do not fail the trial; the set names each distinct one once.
  for (const std::string& error : std::set(errors.begin(), errors.end()))
    summary += fmt::format("; logged [{:.80}]", error);
  return summary;
}

}  // namespace

std::vector<Trial> MonkeyTrials(std::uint64_t seed, int inputs) {
  std::vector<Trial> trials;
  // 50,000 inputs from seed 1 make trials of 20,000, 20,000 and 10,000 with seeds 1, 2 and 3.
  for (; inputs > 0; inputs -= kInputsPerLaunch, ++seed) {
    trials.push_back({NameOf(PhoneFor(seed, "")), [seed, share = std::min(inputs, kInputsPerLaunch)] {
                        // Made when the trial runs, not when it is planned, and kept until the
                        // launch is over.
                        const ScratchFolder device;
                        return Launch{PhoneFor(seed, device.Path())}.Run(
                            [&](Player& app) { return Romp(app, seed, share); });
                      }});
  }
  return trials;
}

}  // namespace zumi::soak
