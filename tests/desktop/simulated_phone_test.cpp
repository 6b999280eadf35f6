/*
 * Runs the simulated phone against a device folder on disk and checks what it opens, stores,
 * shares and refuses. Tests install apps into `_device`, adjust `_options` and then switch the
 * phone on; what it opens is collected in `_opened`, while other effects are read back from the
 * files below `_folder`. The keychain tests work on a SealedStore directly and need no phone.
 * Programs that are really started report through a pipe, and the photo test runs the game in a
 * process of its own.
 */
#include "desktop/simulated_phone.h"

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>

#include "app/app.h"
#include "desktop/phone/alert_dialog_view.h"
#include "desktop/phone/sealed_store.h"
#include "platform/core/background.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/ui/label.h"
#include "support/harness.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

/// Every file and folder below `folder`, with what each file holds.
std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
  std::map<fs::path, std::string> found;
  for (const auto& file : fs::recursive_directory_iterator(folder)) {
    // A folder gets a fixed text, so that one replaced by a file, or the reverse, also shows as a
    // difference.
    found[file.path()] = file.is_regular_file() ? *Files::Read(file.path()) : "a folder";
  }
  return found;
}

class SimulatedPhoneTest : public testing::Test {
 protected:
  // Builds the phone from `_options` as they stand, so changes to them must come before the call.
  // An earlier phone is destroyed first, which leaves references to it dangling; `_opened` keeps
  // what it has collected.
  SimulatedPhone& SwitchOn() {
    _phone.reset();
    _phone.emplace(_options);
    _phone->OnOpened().Subscribe(Object::Forever(), [this](const std::string& what) { _opened.push_back(what); });
    return *_phone;
  }

  // The order matters: the device lies in the folder and the options take its root, and members
  // are initialised in the order of their declaration.
  ScratchFolder _folder;
  DeviceFolder _device{_folder / "device"};
  SimulatedPhone::Options _options{.deviceFolder = _device.Root(), .locale = "en_US", .packageId = "our.app"};
  std::optional<SimulatedPhone> _phone;
  std::vector<std::string> _opened;
};

TEST_F(SimulatedPhoneTest, OpensWebPagesAndInstalledAppsAndNothingElse) {
  _device.Install({.packageId = "other.app", .urlScheme = "other", .command = {"other"}});
  _device.Install({.packageId = "broken.app"});
  SwitchOn();
  Android& android = Android::Current();

  android.StartViewIntent("https://example.org/page");
  android.StartViewIntent("other://?a", "other.app");
  // Without a package the scheme alone has to find the app.
  android.StartViewIntent("other://?b");
  android.StartLaunchIntent("other.app");

  // Refused are a scheme that no app has, a missing package even for a web page, a package name
  // that is a path, a link that would read as a command line option, a local file and an empty
  // link.
  const std::pair<const char*, const char*> refused[] = {{"market://details?id=a", "com.android.vending"},
                                                         {"https://example.org", "missing.app"},
                                                         {"other://", "../apps/other.app"},
                                                         {"--device=/tmp", "other.app"},
                                                         {"file:///etc/passwd", ""},
                                                         {"", ""}};
  for (const auto& [url, package] : refused) EXPECT_THROW(android.StartViewIntent(url, package), DeviceError) << url;
  // This app was installed without a command, so there is nothing to start.
  EXPECT_THROW(android.StartLaunchIntent("broken.app"), DeviceError);
  // A link is recorded as itself and a plain launch as its package. The refused requests left no
  // entry.
  EXPECT_THAT(_opened, ElementsAre("https://example.org/page", "other://?a", "other://?b", "other.app"));

  _options.packageId = "../outside";
  EXPECT_THROW(SwitchOn(), DeviceError);
}

// The schemes "ZumiGame" and "zumigame" count as the same, so they are compared without regard to
// case. The second round, with "ours", adds no warning.
TEST_F(SimulatedPhoneTest, AnAppThatTakesTheSchemeOfAnotherIsToldSo) {
  _device.Install({.packageId = "other.app", .urlScheme = "zumigame"});
  std::vector<std::string> warnings;
  Log::SetListener([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Warning) warnings.emplace_back(line);
  });
  for (const char* scheme : {"ZumiGame", "ours"}) {
    _options.urlScheme = scheme;
    SwitchOn();
  }
  // The listener refers to the local `warnings` and would outlive it.
  Log::SetListener(nullptr);
  EXPECT_THAT(warnings, ElementsAre("[our.app] and [other.app] have the same scheme [ZumiGame], so its links go to "
                                    "[other.app] alone; give each app its own schemeUrl"));
}

TEST_F(SimulatedPhoneTest, AnAppGetsItsLinkAsOneArgumentThatNoShellHasRead) {
  const std::string pipe = _folder / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The shell sees the pipe as $0 and the link, added after the command, as $1. It writes $1 out
  // unread, so a change in the link must have come from the way the app was started.
  _device.Install(
      {.packageId = "echo.app", .urlScheme = "echo", .command = {"sh", "-c", R"(printf %s "$1" > "$0")", pipe}});
  _options.mayUseDesktop = true;
  SwitchOn();

  // A shell would run the $(true), split at the semicolon and spaces and drop the quotes.
  const std::string link = "echo://?$(true); a 'b'";
  Application::OpenUrl(link);

  std::string received;
  // Opening the pipe waits for the app to open its end, so no other waiting is needed.
  std::getline(std::ifstream(pipe), received);
  EXPECT_EQ(received, link);
}

TEST_F(SimulatedPhoneTest, AProviderRefusesStrangersAndNamesThatLeaveItsFolder) {
  _device.Install({.packageId = "holder"});
  _device.Install({.packageId = "stranger", .signature = "another"});
  _device.Install({.packageId = "closed", .providers = {}});
  SwitchOn();
  Android& android = Android::Current();
  android.WriteContent({"holder.publicfileprovider", "note"}, "hello");
  // The name in a content address is looked up below SharedFiles of the app that holds it.
  const fs::path shared = _device.FilesFolder("holder") / "SharedFiles";
  ASSERT_EQ(*Files::Read(shared / "note"), "hello");
  // Gives the shared folder a link that leads out of it, for the third refused address.
  fs::create_directory_symlink(_device.AppFolder("holder"), shared / "link");
  // The strangers' files really hold "theirs", so DeleteContentIfHolding is refused for lack of
  // access and not because the contents differ.
  for (const char* app : {"stranger", "closed"}) Files::Write(_device.FilesFolder(app) / "SharedFiles/note", "theirs");

  // In turn: a climb out of the folder, an absolute path, a way out through a symbolic link, an
  // app with another signature and an app without providers.
  const ContentUri refused[] = {{"holder.publicfileprovider", "../../manifest.json"},
                                {"holder.publicfileprovider", _device.AppFolder("holder") / "manifest.json"},
                                {"holder.publicfileprovider", "link/manifest.json"},
                                {"stranger.publicfileprovider", "note"},
                                {"closed.publicfileprovider", "note"}};
  for (const ContentUri& uri : refused) {
    EXPECT_THROW(android.ReadContent(uri), DeviceError) << uri.name;
    EXPECT_THROW(android.WriteContent(uri, ""), DeviceError) << uri.name;
    EXPECT_THROW(android.DeleteContent(uri), DeviceError) << uri.name;
    EXPECT_THROW(android.DeleteContentIfHolding(uri, "theirs"), DeviceError) << uri.name;
  }

  EXPECT_THROW(KeychainApi::Current().TryToGetDataFromExternalApp("stranger"), DeviceError);
  KeychainApi::Current().SetValue("key", "value", {"stranger", "holder"});
  // The value is passed on in the background, so that work and its messages must be finished
  // before the stores are read. Otherwise the stranger's could look empty just because nothing had
  // arrived yet.
  Background::Finish();
  MainThread::DeliverMessages();
  EXPECT_THAT(*SealedStore(_device.KeychainFolder("stranger")).GetAll(), IsEmpty());
  EXPECT_EQ(*SealedStore(_device.KeychainFolder("holder")).Get("key"), "value");
}

TEST_F(SimulatedPhoneTest, TheKeychainIsPrivateAndNoticesTampering) {
  const SealedStore keychain(_folder / "keychain");
  ASSERT_TRUE(keychain.Set("email", "parent@example.org"));
  EXPECT_EQ(*keychain.Get("email"), "parent@example.org");
  // Readable and writable by the owner and nobody else.
  EXPECT_EQ(fs::status(_folder / "keychain/key").permissions(), fs::perms::owner_read | fs::perms::owner_write);

  const fs::path entry = fs::directory_iterator(_folder / "keychain/entries")->path();
  const std::string sealed = *Files::Read(entry);
  EXPECT_FALSE(Text::Contains(sealed, "email"));
  // Flips the lowest bit of one byte at a time, over the whole entry. Each change makes the value
  // read as absent, with the read itself still succeeding.
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    std::string tampered = sealed;
    tampered[i] ^= 1;
    Files::Write(entry, tampered);
    EXPECT_EQ(*keychain.Get("email"), std::nullopt) << i;
  }
}

TEST_F(SimulatedPhoneTest, TheKeychainTellsWhatCannotBeReadNowFromWhatIsGone) {
  const SealedStore keychain(_folder / "keychain");
  const fs::path key = _folder / "keychain/key";
  // The folder is not empty, so neither a plain removal nor a rename can put a file in its place.
  const auto blockWithFolder = [](const fs::path& file) { Files::Delete(file), Files::CreateFolder(file / "inside"); };
  const struct {
    const char* damage;
    std::function<void()> apply;
    // True if the value is lost for good: reading then succeeds and finds nothing. False if it may
    // come back: reading fails, and the store must not write.
    bool isGone;
  } cases[] = {
      {"no key", [&] { Files::Delete(key); }, true},
      {"a key of the wrong length", [&] { Files::Write(key, "short"); }, true},
      {"a folder in the key's place", [&] { blockWithFolder(key); }, false},
      {"a folder in the entry's place",
       [&] { blockWithFolder(fs::directory_iterator(_folder / "keychain/entries")->path()); }, false},
  };
  for (const auto& test : cases) {
    Files::DeleteFolder(_folder / "keychain");
    ASSERT_TRUE(keychain.Set("email", "parent@example.org"));
    test.apply();
    const auto damaged = Snapshot(_folder / "keychain");

    const auto value = keychain.Get("email");
    const auto all = keychain.GetAll();
    EXPECT_TRUE(!!value == test.isGone && !!all == test.isGone) << test.damage;
    EXPECT_TRUE(*value == std::nullopt && all->empty()) << test.damage;
    if (test.isGone) continue;
    EXPECT_FALSE(keychain.Set("email", "stranger@example.org")) << test.damage;
    // A new key made here would turn a passing trouble into a loss, as entries sealed with the old
    // one could no longer be opened.
    EXPECT_EQ(Snapshot(_folder / "keychain"), damaged) << test.damage << ": nothing is made anew or replaced";
  }

  // An entry that is there but cannot be read now is not written over either.
  Files::DeleteFolder(_folder / "keychain");
  ASSERT_TRUE(keychain.Set("email", "parent@example.org"));
  {
    // The file becomes readable again at the end of the block, and the old value must still be
    // there.
    const UnreadableFile unreadable(fs::directory_iterator(_folder / "keychain/entries")->path());
    EXPECT_FALSE(keychain.Get("email"));
    EXPECT_FALSE(keychain.Set("email", "stranger@example.org"));
  }
  EXPECT_EQ(*keychain.Get("email"), "parent@example.org");

  {
    const ReadOnlyFolder readOnly(_folder / "keychain/entries");
    EXPECT_FALSE(keychain.Delete("email"));
  }
  EXPECT_EQ(*keychain.Get("email"), "parent@example.org");
  EXPECT_TRUE(*keychain.Delete("email"));
  // Deleting what is already gone succeeds, with false for "there was nothing".
  const Files::Result<bool> again = keychain.Delete("email");
  EXPECT_TRUE(again && !*again);
}

TEST_F(SimulatedPhoneTest, TheKeychainsKeyIsMadeOnceWhoeverMakesItAndNobodyWaitsForAnother) {
  const fs::path folder = _folder / "keychain";
  Files::CreateFolder(folder);
  {
    // As another app's lock would be, frozen while it held it.
    const LockedFolder other(folder);
    // Both writes must return although the lock is held throughout; waiting for it would hang the
    // test.
    EXPECT_TRUE(SealedStore(folder).Set("new", "made a key"));
    EXPECT_TRUE(SealedStore(folder).Set("next", "used it"));
  }
  // Apps that pass a change on to a keychain without a key make it at the same moment.
  for (int round = 0; round < 20; ++round) {
    Files::DeleteFolder(folder);
    constexpr int kWriters = 6;
    std::atomic<int> ready = 0;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
      writers.emplace_back([&, writer] {
        // Each thread counts itself in and spins until all six are there, so that they reach the
        // missing key together.
        for (++ready; ready < kWriters;) std::this_thread::yield();
        const Files::Outcome set = SealedStore(folder).Set(std::to_string(writer), "written");
        EXPECT_TRUE(set) << set.error;
      });
    }
    for (std::thread& writer : writers) writer.join();
    const auto all = SealedStore(folder).GetAll();
    ASSERT_TRUE(all);
    // If two threads had each kept a key of their own, entries sealed with the one that lost could
    // not be read, and fewer than six would come back.
    EXPECT_EQ(all->size(), kWriters) << "round " << round;
  }
}

TEST_F(SimulatedPhoneTest, TheGameSavesPhotosInTheDesktopsPicturesFolder) {
  // An empty configHome stands for the default, ".config" in the home folder. Without an entry the
  // folder is "Pictures"; the second case skips the commented line and replaces $HOME; the third
  // finds its file through XDG_CONFIG_HOME.
  const struct {
    std::string configHome, userDirs, pictures;
  } cases[] = {
      {"", "", "Pictures"},
      {"", "#XDG_PICTURES_DIR=\"/old\"\nXDG_PICTURES_DIR=\"$HOME/Meine Bilder\"\n", "Meine Bilder"},
      {_folder / "config", "XDG_PICTURES_DIR=\"" + (_folder / "elsewhere").string() + "\"", "elsewhere"},
  };
  for (const auto& test : cases) {
    Files::Write(_folder / (test.configHome.empty() ? ".config" : test.configHome) / "user-dirs.dirs", test.userDirs);
    const auto save = [&] {
      setenv("HOME", _folder.Path().c_str(), 1);
      setenv("XDG_CONFIG_HOME", test.configHome.c_str(), 1);
      unsetenv("XDG_PICTURES_DIR");
      App game({.device = _device.Root()}, Program::Game);
      game.Phone().SaveImage("photo", "Album", "1");
      // EXPECT_EXIT runs this in a child process, so the changed environment does not reach the
      // other tests. _exit ends the child at once, without running exit handlers or static
      // destructors.
      _exit(0);
    };
    EXPECT_EXIT(save(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(*Files::Read(_folder / test.pictures / "Album/1.png"), "photo") << test.pictures;
  }
  // An album named ".." would lead out of the pictures folder.
  EXPECT_THROW(SwitchOn().SaveImage("photo", "..", "1"), DeviceError);
}

TEST_F(SimulatedPhoneTest, OnlyThePositiveButtonOfADialogActs) {
  SimulatedPhone& phone = SwitchOn();
  int count = 0;
  for (const bool isPositive : {false, true}) {
    Android::Current().ShowAlertDialog({"Quit", "Really?", "Yes", "No", Object::Forever(), [&] { ++count; }});
    phone.AnswerDialog(isPositive);
    // A second answer finds the dialog already closed. After "No" the count therefore stays 0 in
    // spite of this "Yes", and after "Yes" it is 1 and not 2.
    phone.AnswerDialog(true);
    EXPECT_EQ(count, isPositive ? 1 : 0);
  }
  EXPECT_THAT(_opened, ElementsAre("Quit: Really?", "Quit: Really?"));
}

TEST(AlertDialogView, IsAnsweredOnceByAButtonATapBesideItOrTheBackKey) {
  RunEngine([](Player& app) {
    std::vector<bool> answers;
    const auto show = [&] {
      AlertDialogView::Show({"Quit", "לצאת Zumi Cupcakes?", "Yes", "No"},
                            [&](bool isPositive) { answers.push_back(isPositive); });
      app.Frame();
    };
    show();
    const Label& message = *app.Get("Message").GetComponent<Label>();
    const auto x = [&](std::size_t index) { return message.CaretBefore(index).x; };
    // The indexes are ל 0, ת 3, the u of Zumi 6, the u of Cupcakes 11 and the question mark 18.
    // From left to right they must stand as 18, 6, 11, 3, 0: the Hebrew word is at the right and
    // reads leftwards, the English words keep their own direction, and the mark closes the
    // sentence at the left.
    EXPECT_TRUE(x(18) < x(6) && x(6) < x(11) && x(11) < x(3) && x(3) < x(0)) << "a Hebrew sentence starts on the right";
    app.Tap("Positive");
    show();
    app.Tap("Negative");
    show();
    // A tap near the corner lies beside the dialog and counts as a "No".
    app.TapAt({10, 10});
    show();
    EXPECT_TRUE(AlertDialogView::CancelIfShown());
    // Nothing is shown any more, so this returns false and adds no fifth answer.
    EXPECT_FALSE(AlertDialogView::CancelIfShown());
    EXPECT_THAT(answers, ElementsAre(true, false, false, false));
  });
}

TEST_F(SimulatedPhoneTest, TheLocaleDecidesTheSystemLanguage) {
  SimulatedPhone& phone = SwitchOn();
  // Names come with a hyphen or an underscore, with or without a country and an encoding. For
  // Chinese the country decides the script. Hebrew has to stay last, because the checks after the
  // loop read the locale it leaves set.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"C.UTF-8", SystemLanguage::English},          {"vi", SystemLanguage::Vietnamese},
      {"pt-BR", SystemLanguage::Portuguese},         {"zh_CN", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional}, {"xx_XX", SystemLanguage::Unknown},
      {"he_IL.UTF-8", SystemLanguage::Hebrew}};
  for (const auto& [name, language] : cases) {
    phone.SetLocale(name);
    EXPECT_EQ(Application::GetSystemLanguage(), language) << name;
  }
  // Android reports Hebrew by its older code "iw", not "he".
  EXPECT_EQ(Android::Current().GetLocale().language, "iw");
  EXPECT_EQ(Android::Current().GetLocale().country, "IL");
}

}  // namespace
}  // namespace zumi
