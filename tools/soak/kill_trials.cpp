#include <fcntl.h>

#include <csignal>
#include <ctime>

#include <fmt/format.h>

#include "driver/disk.h"
#include "soak/launch.h"
#include "soak/monkey.h"
#include "soak/soak.h"
#include "soak/stored_files.h"

namespace zumi::soak {
namespace {

namespace fs = std::filesystem;

/// Few enough that many kills fall into a first launch.
constexpr int kKillsPerPhone = 5;
constexpr int kMostInputsBeforeKill = 400;

void KillAfter(float seconds) {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGKILL;
  const itimerspec when{
      .it_value = {static_cast<time_t>(seconds), 1 + static_cast<long>(std::fmod(seconds, 1) * 999e6)}};
  timer_t timer;
  timer_create(CLOCK_MONOTONIC, &event, &timer);
  timer_settime(timer, 0, &when, nullptr);
}

/// A kill by the clock seldom lands inside a write. This has the kernel send it at the next change in some folder.
void KillAtNextWrite(const fs::path& device, Dice& dice) {
  for (const auto& entry : fs::recursive_directory_iterator(device)) {
    if (!entry.is_directory() || dice.Chance(0.5f)) continue;
    const int folder = open(entry.path().c_str(), O_RDONLY);
    fcntl(folder, F_SETSIG, SIGKILL);
    fcntl(folder, F_NOTIFY, dice.Chance(0.5f) ? DN_MODIFY : DN_CREATE | DN_DELETE);
  }
}

/// Gives the account that the app had by then, if any.
std::string PlayUntilKilled(const Options& phone, std::uint64_t seed, bool isFirstLaunch) {
  Dice dice(seed);
  const int inputsBeforeKill = dice.Below(isFirstLaunch || dice.Chance(0.3f) ? 3 : kMostInputsBeforeKill);
  const auto aim = [&] {
    if (dice.Chance(0.5f)) return KillAfter(dice.Between(0, 0.4f));
    KillAtNextWrite(phone.device, dice);
    KillAfter(2);
  };
  const auto prepare = [&] {
    if (inputsBeforeKill == 0) aim();
  };
  return Launch{phone, prepare, /*endsByKill=*/true}.Run([&](Player& app) -> std::string {
    Monkey monkey(app, seed, /*passesGates=*/false);
    for (int input = 1;; ++input) {
      if (input == inputsBeforeKill) aim();
      monkey.Act();
      ExpectNoFault(app);
      if (const std::string account = AccountFingerprint(); !account.empty()) Launch::LeaveResult(account);
    }
  });
}

/// Each resume sends a batch, and adds a few events of its own.
std::string SendEverything(Player& app) {
  ReachHome(app);
  for (int batch = 0; batch < 10; ++batch) {
    app.Settle();
    app.Pause();
    app.Resume();
  }
  app.Settle();
  return "";
}

std::string KillRepeatedly(std::uint64_t seed, int kills) {
  const ScratchFolder device;
  const Options phone = PhoneFor(seed, device.Path());
  std::string account;
  const auto expectAccount = [&](const std::string& found) {
    if (!account.empty() && found != account) throw std::runtime_error("the account has changed");
    account = found;
  };

  // Events are numbered as they are queued, so a lost one leaves a gap. A kill may fall between the two.
  std::set<std::int64_t> neverQueued;
  std::int64_t lastQueued = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const std::string before = PlayUntilKilled(phone, seed * kKillsPerPhone + kill, kill == 0);
    if (!before.empty()) expectAccount(before);
    StoredFiles::ExpectNoneTorn(phone.device);
    for (const auto& events : {StoredFiles::WaitingEvents(phone.device), StoredFiles::DeliveredEvents(phone.device)}) {
      if (!events.empty()) lastQueued = std::max(lastQueued, *events.rbegin());
    }
    neverQueued.insert(lastQueued + 1);
    expectAccount(Launch{phone}.Run(ReachHome));
  }

  Launch{phone}.Run(SendEverything);
  const std::set<std::int64_t> delivered = StoredFiles::DeliveredEvents(phone.device);
  if (delivered.empty()) throw std::runtime_error("no event was delivered");
  for (std::int64_t number = 1; number <= lastQueued; ++number) {
    if (!delivered.contains(number) && !neverQueued.contains(number)) {
      throw std::runtime_error(fmt::format("event {} of {} is lost", number, lastQueued));
    }
  }
  return fmt::format("{} kills, {} events delivered", kills, delivered.size());
}

}  // namespace

std::vector<Trial> KillTrials(std::uint64_t seed, int kills) {
  std::vector<Trial> trials;
  for (; kills > 0; kills -= kKillsPerPhone, ++seed) {
    trials.push_back({NameOf(PhoneFor(seed, "")), std::bind(KillRepeatedly, seed, std::min(kills, kKillsPerPhone))});
  }
  return trials;
}

}  // namespace zumi::soak
