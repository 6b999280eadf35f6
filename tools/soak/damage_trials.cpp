#include <csignal>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "driver/baker.h"
#include "driver/dice.h"
#include "driver/disk.h"
#include "soak/grown_up.h"
#include "soak/launch.h"
#include "soak/soak.h"
#include "soak/stored_files.h"

namespace zumi::soak {
namespace {

namespace fs = std::filesystem;

enum class Harm { Truncated, Garbage, Scratched };
DESCRIBE_ENUM(Harm, Truncated, Garbage, Scratched)

void Damage(const fs::path& file, Harm harm, Dice& dice) {
  std::string bytes = *Files::Read(file);
  if (harm == Harm::Truncated) {
    bytes.resize(dice.Below(bytes.size()));
  } else {
    if (bytes.empty()) bytes.resize(64);
    for (char& byte : bytes) {
      if (harm == Harm::Garbage || dice.Chance(0.02f)) byte = static_cast<char>(dice.Below(256));
    }
  }
  if (const Files::Outcome written = Files::Write(file, bytes); !written) throw std::runtime_error(written.error);
}

/// Every file below `folder`, with what it holds.
std::map<fs::path, std::string> Contents(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const fs::path& file : StoredFiles::List(folder)) files[file] = Files::Read(folder / file).value;
  return files;
}

/// Looks at the catalogue if it is on offer, as that reads most of what is stored, and then bakes.
void PlayToPhoto(Player& app) {
  app.WaitForTouchable("PlayButton");
  app.Settle();
  app.Step(1);
  if (const Ref<Node> button = app.Find("MoreGamesButton"); button && Player::IsTouchable(*button)) {
    app.TapAt(CenterOf(*button));
    app.Step(0.5);
  }
  GrownUp(app).PlayToPhoto();
}

std::string PlayAndSave(Player& app) {
  PlayToPhoto(app);
  Baker(app).SavePhoto();
  return fmt::format("played to a saved photo, {} errors logged", app.TakeErrors().size());
}

std::string PlayWithoutSaving(Player& app) {
  PlayToPhoto(app);
  app.Tap("SaveButton");
  app.Settle();
  if (!app.TakeSaved().empty()) throw std::runtime_error("the photo is said to be saved");
  Baker(app).PlayNext();
  return fmt::format("played a session, {} errors logged", app.TakeErrors().size());
}

/// A phone on which the game was played and then killed, so that journals and waiting events are there too.
class UsedPhone {
 public:
  explicit UsedPhone(std::uint64_t seed) : _seed(seed) {
    _account = Launch{.phone = PhoneFor(seed, _device.Path()), .endsByKill = true}.Run([](Player& app) {
      Launch::LeaveResult(ReachHome(app));
      PlayAndSave(app);
      app.Pause();
      raise(SIGKILL);
      return "";
    });
  }

  std::vector<fs::path> Files() const { return StoredFiles::List(_device.Path()); }

  std::string TryDamaged(const std::vector<fs::path>& files, Harm harm) const {
    const ScratchFolder device;
    CopyTo(device);
    Dice dice(_seed + std::hash<std::string>()(files.front()));
    for (const fs::path& file : files) Damage(device / file, harm, dice);
    return Launch{PhoneFor(_seed, device.Path())}.Run(PlayAndSave);
  }

  /// Plays on storage that is read-only or else full, and checks that this has cost nothing once it is mended.
  std::string TryUnwritable(bool isReadOnly, bool isFirstLaunch) const {
    const ScratchFolder device;
    if (!isFirstLaunch) CopyTo(device);
    const Options phone = PhoneFor(_seed, device.Path());
    std::string summary;
    if (isReadOnly) {
      const ReadOnlyFolder readOnly(phone.device);
      summary = Launch{phone}.Run(PlayWithoutSaving);
    } else {
      const FullDisk fullDisk;
      summary = Launch{phone}.Run(PlayWithoutSaving);
    }
    StoredFiles::ExpectNoneTorn(phone.device);
    const std::string account = Launch{phone}.Run(ReachHome);
    if (!isFirstLaunch && account != _account) throw std::runtime_error("the account has changed");
    return summary;
  }

  /// Plays while a folder stands where the keychain's key belongs, so that it cannot be read: nothing in the keychain
  /// changes, nothing is registered in its place, and once the key is back the account is the one it was.
  std::string TryUnreadableKeychain() const {
    const ScratchFolder device;
    CopyTo(device);
    const std::vector<fs::path> files = StoredFiles::List(device.Path());
    const auto key = std::ranges::find_if(files, [](const fs::path& file) {
      return file.filename() == "SharedKeychain.json" ||
             (file.filename() == "key" && file.parent_path().filename() == "keychain");
    });
    if (key == files.end()) throw std::runtime_error("the phone has no keychain");
    const fs::path place = device / *key, aside = device / "key-aside";
    fs::rename(place, aside);
    fs::create_directory(place);
    const std::map<fs::path, std::string> before = Contents(place.parent_path());
    const std::int64_t registrations = StoredFiles::Registrations(device.Path());
    const Options phone = PhoneFor(_seed, device.Path());
    const std::string summary = Launch{phone}.Run(PlayAndSave);
    if (Contents(place.parent_path()) != before) throw std::runtime_error("the keychain has changed");
    if (StoredFiles::Registrations(device.Path()) != registrations) {
      throw std::runtime_error("the device registered anew while its keychain could not be read");
    }
    fs::remove(place);
    fs::rename(aside, place);
    if (Launch{phone}.Run(ReachHome) != _account) throw std::runtime_error("the account has changed");
    return summary;
  }

  /// Garbles the databases on storage that cannot be written: the game plays on, and they stay where they are. (What
  /// the log says of them is told before a launch listens to it.)
  std::string TryDamagedUnwritable() const {
    const ScratchFolder device;
    CopyTo(device);
    Dice dice(_seed);
    std::map<fs::path, std::string> stores;
    for (const fs::path& file : StoredFiles::List(device.Path())) {
      if (file.filename() != "cloud.sqlite" && file.filename() != "preferences.db") continue;
      Damage(device / file, Harm::Garbage, dice);
      stores[file] = *Files::Read(device / file);
    }
    if (stores.size() != 2) throw std::runtime_error("the phone has not both databases");
    std::string summary;
    {
      const ReadOnlyFolder readOnly(device.Path());
      summary = Launch{PhoneFor(_seed, device.Path())}.Run(PlayWithoutSaving);
    }
    for (const auto& [file, bytes] : stores) {
      if (*Files::Read(device / file) != bytes)
        throw std::runtime_error(fmt::format("[{}] has changed", file.string()));
    }
    return summary;
  }

 private:
  void CopyTo(const ScratchFolder& device) const {
    fs::copy(_device.Path(), device.Path(), fs::copy_options::recursive);
  }

  std::uint64_t _seed;
  ScratchFolder _device;
  std::string _account;
};

}  // namespace

std::vector<Trial> DamageTrials(std::uint64_t seed, int files) {
  const auto used = std::make_shared<const UsedPhone>(seed);
  std::vector<Trial> trials;
  const auto add = [&](std::string_view what, std::function<std::string()> run) {
    trials.push_back({fmt::format("{} {}", NameOf(PhoneFor(seed, "")), what), std::move(run)});
  };

  for (const bool isReadOnly : {true, false}) {
    for (const bool isFirstLaunch : {true, false}) {
      add(fmt::format("{}, {} phone", isReadOnly ? "read-only" : "full disk", isFirstLaunch ? "new" : "used"),
          [=] { return used->TryUnwritable(isReadOnly, isFirstLaunch); });
    }
  }
  add("Garbage: the databases, read-only", [=] { return used->TryDamagedUnwritable(); });
  add("the keychain, unreadable", [=] { return used->TryUnreadableKeychain(); });
  std::vector<fs::path> stored = used->Files();
  for (const Harm harm : {Harm::Truncated, Harm::Garbage, Harm::Scratched}) {
    add(fmt::format("{}: every file", EnumName(harm)), [=] { return used->TryDamaged(stored, harm); });
  }
  Dice dice(seed);
  while (std::ssize(stored) > files) stored.erase(stored.begin() + dice.Below(stored.size()));
  for (const fs::path& file : stored) {
    for (const Harm harm : {Harm::Truncated, Harm::Garbage}) {
      add(fmt::format("{}: {}", EnumName(harm), file.string()), [=] { return used->TryDamaged({file}, harm); });
    }
  }
  return trials;
}

}  // namespace zumi::soak
