/*
 * Checks how apps on one simulated phone share pictures, texts and audio clips through
 * FileManager. On Android one app, the holder, keeps the files in its own folder and the others
 * reach them through its provider. Files are written by one app and read by another, and Holder(),
 * from the running app's preferences, is compared with Markers(), from the disk, since both must
 * name the same single app. The hand-over tests give a phone two holders, by hand or by killing an
 * app halfway, and follow the files to the one that remains. Later tests cover asynchronous loads
 * and failing writes.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "desktop/phone/sealed_store.h"
#include "platform/core/resources.h"
#include "platform/device/native_messages.h"
#include "platform/device/preferences.h"
#include "storage/android/android_file_manager.h"
#include "storage/android/sibling_apps.h"
#include "storage/app_lifecycle_listener.h"
#include "storage/file_manager.h"
#include "storage/keychain_manager.h"
#include "storage/storage_fixture.h"

namespace zumi {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

FileManager& Store() { return *FileManager::instance; }
std::string Holder() { return Preferences::GetString("ZumiCore_AndroidFile_SavePackage"); }
// Outside Android no app depends on a holder, so whichever app runs counts as one that has the
// files itself.
bool HoldsSharedFiles() { return !Application::IsAndroid() || Holder() == Application::Identifier(); }

/// Where a shared picture lies on the phone's disk.
Files::Path StoredPicture(const DeviceFolder& device, const std::string& name) {
  if (Application::IsAndroid()) return device.FilesFolder(Holder()) / "SharedFiles" / (name + ".png");
  return Files::Locate(Store().GetSharedTexturePathFromName(name));
}

/// Tells when whoever reads a file has closed it again.
class ReadWatch {
 public:
  // The watch stands when the constructor returns, so it must be made before the read begins.
  // IN_CLOSE_NOWRITE reports only files that were not opened for writing, so the close of a writer
  // is not taken for a read.
  explicit ReadWatch(const Files::Path& file) : _events(inotify_init1(IN_CLOEXEC)) {
    inotify_add_watch(_events, file.c_str(), IN_CLOSE_NOWRITE);
  }
  // A copy would share the descriptor, and the two destructors would close it twice.
  ReadWatch(const ReadWatch&) = delete;
  ~ReadWatch() { close(_events); }

  bool WaitForRead() const {
    constexpr int kTenSeconds = 10'000;
    pollfd events{.fd = _events, .events = POLLIN};
    // The event is not taken from the queue, so once a read was seen later calls return true at
    // once. A timeout gives 0 and an error gives -1, and both count as no read.
    return poll(&events, 1, kTenSeconds) == 1;
  }

 private:
  int _events;
};

/// Asks for shared textures and collects the answers.
struct Asker : Object {
  void Ask(const std::string& name) {
    // The Asker passes itself as the one who waits, so a request ends without a callback when the
    // Asker is gone. A failed load is answered with null, which is collected too, so the size of
    // answers counts the finished requests.
    Store().TryLoadSharedTextureAsync(name, this, [this](TexturePtr texture) { answers.push_back(texture); });
  }

  std::vector<TexturePtr> answers;
};

/// Another app may be choosing the holder at the same moment, and this one then chooses after it.
void WaitForHolder(Player& app) {
  app.WaitUntil([] { return !AndroidFileManager::Instance->IsHolderChoiceWaiting(); }, "the choice of holder");
}

void Finish(Player& app, Routine routine) {
  // Returns once the routine has ended, so a caller may pass a callback that captures its own
  // local variables by reference.
  const RoutineHandle handle = Store().Start(std::move(routine));
  app.WaitUntil([&] { return !handle.IsRunning(); });
}

class SharedFiles : public StorageTest {
 protected:
  /// The apps whose own folder holds the marker of the holder.
  std::vector<std::string> Markers() const {
    // Reads the disk from outside, so it also works when no app is running. The names come in the
    // order of InstalledApps, which matters to the tests that expect two of them.
    std::vector<std::string> holders;
    for (const AppManifest& app : _device.InstalledApps()) {
      if (Files::Exists(_device.FilesFolder(app.packageId) / "SharedFiles/exists.txt"))
        holders.push_back(app.packageId);
    }
    return holders;
  }

  void StockFirstApp() {
    Launch(kFirst, [](Player&) {
      EXPECT_TRUE(Store().SaveSharedTexture("opaque", Png(kRed), true));
      EXPECT_TRUE(Store().SaveSharedTexture("sheer", Png(kSheerBlue), true));
      // Saving does not look at the bytes, so this succeeds, and only a load finds out that they
      // are no picture.
      EXPECT_TRUE(Store().SaveSharedTexture("corrupt", "not a picture", true));
      EXPECT_TRUE(Store().SaveSharedTextFile("note", "one\r\ntwo\n"));
    });
  }
};

TEST_F(SharedFiles, ASecondAppReadsAndChangesWhatTheFirstStored) {
  const std::pair<Platform, int> phones[] = {
      {Platform::Android, 27}, {Platform::Android, 28}, {Platform::IOS, 0}, {Platform::Editor, 0}};
  for (const auto& [platform, apiLevel] : phones) {
    SCOPED_TRACE(testing::Message() << "platform " << static_cast<int>(platform) << ", API level " << apiLevel);
    Files::DeleteFolder(_device.Root());
    _device.SetProperties({.apiLevel = apiLevel});
    _phone.options.platform = platform;
    StockFirstApp();

    Launch(kSecond, [](Player& app) {
      EXPECT_THAT(Store().TryLoadSharedTexture("opaque"), Shows(kRed));
      EXPECT_THAT(Store().TryLoadSharedTexture("sheer"), Shows(kSheerBlue));
      EXPECT_EQ(Store().TryLoadSharedTextFile("note"), "one\r\ntwo\n");

      // On Android the second app is not the holder, so the saves and deletions from here on pass
      // through the first app's provider. The launch of the first app below then finds them in its
      // own folder.
      Finish(app, Store().SaveSharedTextureAsync("new", Png(kRed)));
      EXPECT_TRUE(Store().SharedTextureExists("new"));
      EXPECT_TRUE(Store().SaveSharedTextFile("reply", "thanks"));
      EXPECT_TRUE(Store().DeleteSharedTexture("sheer", true));
      EXPECT_TRUE(Store().DeleteSharedTextFile("note", true));
      // A picture that is not there is an ordinary answer, so it gives null and, as the next check
      // shows, no error.
      EXPECT_EQ(Store().TryLoadSharedTexture("sheer"), nullptr);
      EXPECT_THAT(app.TakeErrors(), IsEmpty());

      // A damaged file is deleted, also through the holder's provider, so that it is fetched again.
      EXPECT_EQ(Store().TryLoadSharedTexture("corrupt"), nullptr);
      // The text begins with the bracket that closes the path, so it can follow both the
      // provider's address on Android and a file name elsewhere.
      const std::string deleted = "] is deleted: not a PNG or JPEG picture";
      if (Application::IsAndroid()) {
        const std::string uri = "content://vev.avudodevo.first.publicfileprovider/corrupt.png";
        EXPECT_THAT(app.TakeErrors(), ElementsAre(uri + ": not a PNG or JPEG picture",
                                                  "GetTexture2D: path[" + uri + deleted, "texture is null"));
      } else {
        EXPECT_THAT(app.TakeErrors(), ElementsAre(EndsWith("corrupt.png" + deleted)));
      }
      EXPECT_FALSE(Store().SharedTextureExists("corrupt"));
    });
    Launch(kFirst, [](Player&) {
      EXPECT_THAT(Store().TryLoadSharedTexture("new"), Shows(kRed));
      EXPECT_EQ(Store().TryLoadSharedTextFile("reply"), "thanks");
      EXPECT_FALSE(Store().SharedTextureExists("sheer"));
      EXPECT_EQ(Store().TryLoadSharedTextFile("note"), std::nullopt);
    });
  }
}

TEST_F(SharedFiles, WhenTheHolderIsRemovedTheNextAppTakesOverOnResume) {
  StockFirstApp();
  Launch(kSecond, [&](Player&) {
    int changes = 0;
    AndroidFileManager::OnChangedSavingFilesAppsPackageAction.Subscribe(Object::Forever(), [&] { ++changes; });
    // While the holder is still installed a resume keeps it and announces no change.
    Resume();
    EXPECT_EQ(Holder(), kFirst);
    EXPECT_TRUE(Store().SharedTextureExists("opaque"));
    EXPECT_EQ(changes, 0);

    _device.Uninstall(kFirst);
    Resume();
    // The first resume after the removal takes over and announces it. This one finds the new
    // holder in place, so changes stays at 1.
    Resume();
    EXPECT_EQ(Holder(), kSecond);
    EXPECT_EQ(changes, 1);
    // The pictures went with the first app's folder, so whoever takes over begins with an empty
    // store.
    EXPECT_FALSE(Store().SharedTextureExists("opaque"));
    EXPECT_TRUE(Store().SaveSharedTextFile("note", "mine"));
  });
  Launch(kThird, [](Player&) { EXPECT_EQ(Store().TryLoadSharedTextFile("note"), "mine"); });
}

TEST_F(SharedFiles, AppsThatStartTogetherChooseOneHolderAndSeeWhatEachWrites) {
  // Three apps on a new phone, or two that take over at once when the holder is removed while they run.
  for (const bool isTakeOver : {false, true}) {
    // Which app comes first differs from run to run, so the same start is repeated on 24 emptied
    // phones to meet more of the possible orders.
    for (int phone = 1; phone <= 24; ++phone) {
      SCOPED_TRACE(testing::Message() << (isTakeOver ? "taking over" : "starting") << " on phone " << phone);
      Files::DeleteFolder(_device.Root());
      if (isTakeOver) Launch(kThird, [](Player&) {});
      const std::vector<std::string> apps =
          isTakeOver ? std::vector<std::string>{kFirst, kSecond} : std::vector<std::string>{kFirst, kSecond, kThird};

      const std::vector<std::string> holders = LaunchTogether(apps, [&](Player& app) {
        WaitForHolder(app);
        if (isTakeOver) {
          // Both apps must know the third as their holder before it goes, and it must be gone
          // before either resumes. The two meetings see to that, so both apps then find their
          // holder missing at about the same time.
          TestPhone::Meet();
          if (Application::Identifier() == kFirst) _device.Uninstall(kThird);
          TestPhone::Meet();
          Resume();
          WaitForHolder(app);
        }
        EXPECT_TRUE(Store().SaveSharedTextFile("by " + Application::Identifier(), "written"));
        // Nobody reads before everybody has written, so a text that is missing below means that
        // two apps wrote to different places.
        TestPhone::Meet();
        for (const std::string& app : apps) EXPECT_EQ(Store().TryLoadSharedTextFile("by " + app), "written") << app;
        return Holder();
      });
      EXPECT_THAT(holders, Each(holders.front()));
      // Agreement among the apps is not enough, because they could agree on an app that has no
      // marker or leave a second marker behind.
      EXPECT_THAT(Markers(), ElementsAre(holders.front()));
    }
  }
}

TEST_F(SharedFiles, APhoneWithTwoHoldersComesBackToOneAtTheNextStartAndKeepsEveryFile) {
  for (const char* next : {kFirst, kSecond}) {
    SCOPED_TRACE(next);
    Files::DeleteFolder(_device.Root());
    Launch(kFirst, [](Player&) {
      EXPECT_TRUE(Store().SaveSharedTextFile("first's", "1"));
      EXPECT_TRUE(Store().SaveSharedTextFile("both", "first's"));
    });
    // As when the two had started at the same moment, before a start was one step for the whole phone.
    const Files::Path firstMarker = _device.FilesFolder(kFirst) / "SharedFiles/exists.txt";
    // With its marker gone the first app no longer counts as the holder, so the second app chooses
    // itself and starts a store of its own. Putting the marker back further down makes two holders
    // with different files.
    Files::Delete(firstMarker);
    Launch(kSecond, [](Player&) {
      EXPECT_EQ(Holder(), kSecond);
      EXPECT_TRUE(Store().SaveSharedTextFile("second's", "2"));
      // This name exists on both sides with different texts, which shows whose version a hand-over
      // keeps.
      EXPECT_TRUE(Store().SaveSharedTextFile("both", "second's"));
      EXPECT_TRUE(Store().SaveSharedTexture("picture", Png(kRed), false));
    });
    Files::Write(firstMarker, "");
    ASSERT_THAT(Markers(), ElementsAre(kFirst, kSecond));
    // A link planted among the files points outside them, at nothing that is theirs to move.
    Files::Write(_device.Root() / "private", "not to be shared");
    for (const char* app : {kFirst, kSecond}) {
      std::filesystem::create_symlink(_device.Root() / "private", _device.FilesFolder(app) / "SharedFiles/planted");
    }

    Launch(next, [](Player&) {});
    // The app that starts gives up its files and the other one remains. When the first app is
    // next, the second survives and "both" reads "second's", as the survivor's own version wins.
    // The std::string makes this a comparison of texts and not of pointers.
    const std::string survivor = next == std::string(kFirst) ? kSecond : kFirst;
    EXPECT_THAT(Markers(), ElementsAre(survivor));
    // The survivor's link is still a link, so the hand-over has not replaced it with the text it
    // points at.
    EXPECT_TRUE(std::filesystem::is_symlink(_device.FilesFolder(survivor) / "SharedFiles/planted"));
    for (const char* app : {kFirst, kSecond, kThird}) {
      Launch(app, [&](Player&) {
        EXPECT_EQ(Holder(), survivor);
        EXPECT_EQ(Store().TryLoadSharedTextFile("first's"), "1");
        EXPECT_EQ(Store().TryLoadSharedTextFile("second's"), "2");
        EXPECT_EQ(Store().TryLoadSharedTextFile("both"), survivor == kFirst ? "first's" : "second's");
        EXPECT_THAT(Store().TryLoadSharedTexture("picture"), Shows(kRed));
      });
    }
  }
}

TEST_F(SharedFiles, AHolderThatCannotHandItsFilesOverHoldsThemUntilItCan) {
  Launch(kFirst, [&](Player& app) {
    EXPECT_TRUE(Store().SaveSharedTextFile("mine", "1"));
    int changes = 0;
    AndroidFileManager::OnChangedSavingFilesAppsPackageAction.Subscribe(Object::Forever(), [&] { ++changes; });
    _device.Install({.packageId = kSecond});
    // The marker alone makes the second app a holder, though it has not run yet, so the next
    // resume of the first app finds two and tries to give its files up.
    Files::Write(_device.FilesFolder(kSecond) / "SharedFiles/exists.txt", "");
    {
      // The folder is read-only until the inner block ends, so the first resume cannot place a
      // copy there and the one after the block can.
      const ReadOnlyFolder readOnly(_device.FilesFolder(kSecond));
      Resume();
      EXPECT_EQ(Holder(), kFirst);
      // The file that failed is named first and the outcome of the whole hand-over second.
      EXPECT_THAT(app.TakeErrors(),
                  ElementsAre(StartsWith("content://vev.avudodevo.second.publicfileprovider/mine: "),
                              StartsWith("[vev.avudodevo.second] holds the shared files as well, but not all")));
    }
    // The attempt failed and the first app stayed the holder, so subscribers must not hear of a
    // change.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Store().TryLoadSharedTextFile("mine"), "1");

    Resume();
    EXPECT_EQ(Holder(), kSecond);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Store().TryLoadSharedTextFile("mine"), "1");
  });
  EXPECT_THAT(Markers(), ElementsAre(kSecond));
}

TEST_F(SharedFiles, AHandOverThatFailsHalfwayLeavesNoCopyToWinOverWhatIsWrittenLater) {
  Launch(kFirst, [&](Player& app) {
    EXPECT_TRUE(Store().SaveSharedTextFile("a note", "old"));
    EXPECT_TRUE(Store().SaveSharedTextFile("a picture", std::string(5000, 'x')));
    _device.Install({.packageId = kSecond});
    const Files::Path theirs = _device.FilesFolder(kSecond) / "SharedFiles";
    Files::Write(theirs / "exists.txt", "");
    {
      // The note fits, the picture does not.
      const FullDisk full(100);
      Resume();
    }
    EXPECT_EQ(Holder(), kFirst);
    EXPECT_THAT(app.TakeErrors(), ElementsAre(EndsWith("a picture: File too large"), HasSubstr("not all of ours")));
    // The copy of the note had landed and was taken back. Had it stayed, it would count as the
    // second app's own file, and its "old" would win over the "new" that the first app writes
    // next.
    EXPECT_THAT(*Files::List(theirs), ElementsAre("exists.txt"));

    EXPECT_TRUE(Store().SaveSharedTextFile("a note", "new"));
    Resume();
    EXPECT_EQ(Holder(), kSecond);
    EXPECT_EQ(Store().TryLoadSharedTextFile("a note"), "new");
  });
}

TEST_F(SharedFiles, AHandOverCutShortByAKillLeavesCopiesThatAreKnownAsTheGiversOwn) {
  constexpr int kFiles = 200;
  // The first to be copied has a name that would not keep to one line of a record.
  const auto pad = [](int n) { return n == 0 ? "PAD_0000\\\nline.txt" : fmt::format("PAD_{:04}.txt", n); };
  Launch(kFirst, [&](Player&) {
    for (int n = 0; n < kFiles; ++n) EXPECT_TRUE(Store().SaveSharedTextFile(pad(n), "old"));
    EXPECT_TRUE(Store().SaveSharedTextFile("both", "first's"));
  });
  // A second holder, as two apps that started at once could leave a phone before.
  _device.Install({.packageId = kSecond});
  const Files::Path ours = _device.FilesFolder(kFirst) / "SharedFiles",
                    theirs = _device.FilesFolder(kSecond) / "SharedFiles";
  Files::Write(theirs / "exists.txt", "");
  Files::Write(theirs / "both", "second's");
  Files::Write(theirs / "second's", "2");

  LaunchUntilKilled(kFirst, [&] {
    // The kernel kills the app as soon as its first copy lands.
    const int folder = open(theirs.c_str(), O_RDONLY);
    fcntl(folder, F_SETSIG, SIGKILL);
    fcntl(folder, F_NOTIFY, DN_RENAME);
  });
  // The rest depends on this exact state: one copy made, the second one not yet, and both markers
  // still there.
  ASSERT_EQ(*Files::Read(theirs / pad(0)), "old");
  ASSERT_FALSE(Files::Exists(theirs / pad(1)));
  ASSERT_THAT(Markers(), ElementsAre(kFirst, kSecond));
  // The first app, still the holder, wrote this since.
  Files::Write(ours / pad(0), "newer");
  // The record lies beside the SharedFiles folder and not inside it, so it is not handed over as
  // if it were a shared file.
  const Files::Path journal = _device.FilesFolder(kFirst) / "SharedFiles-handover";
  {
    // A record that cannot be read now may still tell which copies are the first app's, so it holds on.
    const UnreadableFile unreadable(journal);
    Launch(kFirst, [&](Player& app) {
      EXPECT_EQ(Holder(), kFirst);
      EXPECT_THAT(app.TakeErrors(), Contains(HasSubstr("SharedFiles-handover] cannot be read")));
    });
  }

  Launch(kFirst, [&](Player& app) {
    EXPECT_EQ(Holder(), kSecond);
    const std::vector<std::string> warnings = app.TakeWarnings();
    EXPECT_THAT(warnings, Contains("A hand-over of the shared files to [vev.avudodevo.second] was cut short, so the 1 "
                                   "copies that it had made there were taken back"));
    // The 200 pads and "both" make 201 files. "both" is not moved, because the second app has its
    // own version of it.
    EXPECT_THAT(warnings, Contains("[vev.avudodevo.second] holds the shared files as well, so this app gave them up: "
                                   "200 of its 201 files were moved there"));
  });
  EXPECT_THAT(Markers(), ElementsAre(kSecond));
  EXPECT_THAT(*Files::List(ours), IsEmpty());
  EXPECT_FALSE(Files::Exists(journal));
  Launch(kThird, [&](Player&) {
    // The copy from before the kill said "old". It had to be taken back first, or it would have
    // been kept as the second app's own in place of this later text.
    EXPECT_EQ(Store().TryLoadSharedTextFile(pad(0)), "newer");
    for (int n = 1; n < kFiles; ++n) EXPECT_EQ(Store().TryLoadSharedTextFile(pad(n)), "old") << n;
    EXPECT_EQ(Store().TryLoadSharedTextFile("both"), "second's");
    EXPECT_EQ(Store().TryLoadSharedTextFile("second's"), "2");
  });
}

TEST_F(SharedFiles, AHandOverCutShortOnceItsMarkerWentIsFinishedAndWhatIsWrittenMeanwhileReachesTheHolder) {
  const auto pad = [](int n) { return fmt::format("PAD_{}.txt", n); };
  Launch(kFirst, [&](Player&) {
    for (int n = 0; n < 5; ++n) EXPECT_TRUE(Store().SaveSharedTextFile(pad(n), "old"));
    EXPECT_TRUE(Store().SaveSharedTextFile("both", "first's"));
  });
  _device.Install({.packageId = kSecond});
  const Files::Path ours = _device.FilesFolder(kFirst) / "SharedFiles",
                    theirs = _device.FilesFolder(kSecond) / "SharedFiles";
  Files::Write(theirs / "exists.txt", "");
  Files::Write(theirs / "both", "second's");

  LaunchUntilKilled(kFirst, [&] {
    // The kernel kills the app as soon as its marker is gone, when every copy has been made.
    const int folder = open(ours.c_str(), O_RDONLY);
    fcntl(folder, F_SETSIG, SIGKILL);
    fcntl(folder, F_NOTIFY, DN_DELETE);
  });
  // The first app has lost its marker but still has its files and its record, so the next start
  // has to finish the hand-over instead of beginning a new one.
  ASSERT_THAT(Markers(), ElementsAre(kSecond));
  ASSERT_TRUE(Files::Exists(_device.FilesFolder(kFirst) / "SharedFiles-handover"));
  // The second app's players deleted one of the copies since.
  Files::Delete(theirs / pad(1));

  Files::CreateFolder(_device.AppsFolder());
  const LockedFolder other(_device.AppsFolder());
  LaunchAndPlay(kFirst, [&](Player& app) {
    // The lock is still held after a second of play, so the rest of the hand-over waits while the
    // game goes on.
    app.Step(1);
    EXPECT_TRUE(AndroidFileManager::Instance->IsHolderChoiceWaiting());
    // The first app has no marker any more, so it writes where every other app reads.
    EXPECT_TRUE(Store().SaveSharedTextFile(pad(2), "newer"));
    other.LetGo();
    WaitForHolder(app);
    EXPECT_EQ(Holder(), kSecond);
    // The five are the pads copied before the kill, including PAD_1.txt, which was deleted at the
    // second app since. The sixth is "both", which the second app already had.
    EXPECT_THAT(app.TakeWarnings(),
                ElementsAre(StartsWith("Another app is choosing the holder"),
                            "[vev.avudodevo.second] holds the shared files as well, so this app gave them up: 5 of "
                            "its 6 files were moved there"));
  });
  EXPECT_THAT(*Files::List(ours), IsEmpty());
  Launch(kThird, [&](Player&) {
    EXPECT_EQ(Store().TryLoadSharedTextFile(pad(0)), "old");
    // The first app still had this file when it started again. Copying it once more would have
    // brought back what was deleted meanwhile.
    EXPECT_EQ(Store().TryLoadSharedTextFile(pad(1)), std::nullopt);
    // The newer text went straight to the second app while the choice waited, so the "old" left in
    // the first app's folder must not replace it.
    EXPECT_EQ(Store().TryLoadSharedTextFile(pad(2)), "newer");
    EXPECT_EQ(Store().TryLoadSharedTextFile("both"), "second's");
  });
}

TEST_F(SharedFiles, WhatAFirstRunWritesWhileTheChoiceWaitsIsKeptWhoeverBecomesTheHolder) {
  const struct {
    const char* story;
    bool isClaimedMeanwhile, isQuitFirst;
  } cases[] = {
      {"nobody claims the files meanwhile", false, false},
      {"another app claims them meanwhile", true, false},
      {"another app claims them after the first quit", true, true},
  };
  for (const auto& [story, isClaimedMeanwhile, isQuitFirst] : cases) {
    SCOPED_TRACE(story);
    Files::DeleteFolder(_device.Root());
    _device.Install({.packageId = kSecond});
    const LockedFolder other(_device.AppsFolder());
    // As the app that holds the lock would, once it has chosen itself.
    const auto claim = [&] {
      // The marker is written before the lock is let go. The other way round, the first app could
      // get the lock, see no holder and choose itself.
      if (isClaimedMeanwhile) Files::Write(_device.FilesFolder(kSecond) / "SharedFiles/exists.txt", "");
      other.LetGo();
    };
    LaunchAndPlay(kFirst, [&](Player& app) {
      app.Step(1);
      // No holder is known yet, so the text has to be kept and readable for now, and has to reach
      // whichever app is chosen later.
      EXPECT_TRUE(Store().SaveSharedTextFile("early", "kept"));
      EXPECT_EQ(Store().TryLoadSharedTextFile("early"), "kept");
      // Ending the launch here leaves the choice open, so the claim falls between two runs and the
      // next start has to bring the early text to the second app.
      if (isQuitFirst) return;
      claim();
      WaitForHolder(app);
      EXPECT_EQ(Holder(), isClaimedMeanwhile ? kSecond : kFirst);
      EXPECT_EQ(Store().TryLoadSharedTextFile("early"), "kept");
      EXPECT_THAT(app.TakeErrors(), IsEmpty());
    });
    if (isQuitFirst) {
      claim();
      Launch(kFirst, [](Player&) { EXPECT_EQ(Holder(), kSecond); });
    }
    EXPECT_THAT(Markers(), ElementsAre(isClaimedMeanwhile ? kSecond : kFirst));
    Launch(kThird, [](Player&) { EXPECT_EQ(Store().TryLoadSharedTextFile("early"), "kept"); });
  }
}

TEST_F(SharedFiles, WhileAnotherAppChoosesTheHolderTheGamePlaysOnAndChoosesOnceItIsDone) {
  const std::string waits =
      "Another app is choosing the holder of the shared files, so this app chooses once it is done";
  // No app has run on this phone yet, so the folder has to be made before it can be locked.
  Files::CreateFolder(_device.AppsFolder());
  // As an app that is frozen, or slow, while it chooses.
  const LockedFolder other(_device.AppsFolder());
  LaunchAndPlay(kFirst, [&](Player& app) {
    app.Step(1);
    Resume();
    app.Step(1);
    EXPECT_TRUE(AndroidFileManager::Instance->IsHolderChoiceWaiting());
    EXPECT_FALSE(Preferences::HasKey("ZumiCore_AndroidFile_SavePackage"));
    EXPECT_THAT(Markers(), IsEmpty());
    // The wait spans two seconds of play and a resume, and the warning is still given only once.
    EXPECT_EQ(std::ranges::count(app.TakeWarnings(), waits), 1);

    other.LetGo();
    WaitForHolder(app);
    EXPECT_EQ(Holder(), kFirst);
    EXPECT_THAT(Markers(), ElementsAre(kFirst));
    EXPECT_TRUE(Store().SaveSharedTextFile("note", "mine"));

    // A holder goes on holding while the choice waits.
    other.Take();
    Resume();
    // A resume makes even the holder choose again, and that needs the lock. Until it is free the
    // app stays the holder, so the reads and writes below work as before.
    EXPECT_TRUE(AndroidFileManager::Instance->IsHolderChoiceWaiting());
    EXPECT_EQ(Store().TryLoadSharedTextFile("note"), "mine");
    EXPECT_TRUE(Store().SaveSharedTextFile("note", "changed"));
    other.LetGo();
    WaitForHolder(app);
    EXPECT_EQ(Holder(), kFirst);
  });
  // One that knows its holder needs no choice.
  Launch(kSecond, [&](Player&) {
    // The lock is taken only now, after the launch, because the second app needed it to learn its
    // holder at its first start.
    other.Take();
    Resume();
    EXPECT_FALSE(AndroidFileManager::Instance->IsHolderChoiceWaiting());
    EXPECT_EQ(Store().TryLoadSharedTextFile("note"), "changed");
    other.LetGo();
  });
}

TEST_F(SharedFiles, AResumeOfTheWholeAppSeesWhatOtherAppsDidMeanwhile) {
  StockFirstApp();
  // Without a set first scene the app makes its own way to Home, so the pause and the resume below
  // go through the whole app. The package is set by hand because _phone.Launch does not take one.
  _phone.options.firstScene.reset();
  _phone.settings["androidIdentifier"] = kSecond;
  _phone.Launch([&](Player& app) {
    app.WaitForScene("Home");
    app.Settle();
    EXPECT_TRUE(Store().SharedTextureExists("opaque"));
    // Asking before the pause matters: the answer "missing" must not outlast the resume once a
    // sibling has passed the key on.
    EXPECT_EQ(KeychainManager::GetString("key"), std::nullopt);

    app.Pause();
    // Both changes are made between the pause and the resume, so the app can learn of them only by
    // looking again when it resumes.
    _device.Uninstall(kFirst);
    SealedStore(_device.KeychainFolder(kSecond)).Set("key", "passed on");
    app.Resume();

    EXPECT_EQ(Holder(), kSecond);
    EXPECT_FALSE(Store().SharedTextureExists("opaque"));
    EXPECT_EQ(KeychainManager::GetString("key"), "passed on");
  });
}

TEST_F(SharedFiles, NoManagerHearsOfAPauseWhileAKeychainChangeIsOnItsWayToASibling) {
  // The change needs a sibling that has to be told, or it would be over at once and hold nothing
  // back.
  _device.Install({.packageId = kFirst});
  _phone.options.firstScene = "Managers";
  _phone.Launch([](Player& app) {
    app.Step(1);
    int resumes = 0;
    AppLifecycleListener::OnGameResumeAction.Subscribe(&app, [&] { ++resumes; });
    KeychainManager::SetString("key", "value");
    // The first pause and resume fall while the sibling is being told, so resumes stays at 0.
    // Settle lets that change end, and the second pair then raises it to 1.
    for (const int expected : {0, 1}) {
      app.Pause();
      app.Resume();
      EXPECT_EQ(resumes, expected);
      app.Settle();
    }
  });
}

TEST_F(SharedFiles, OnlyTheMakersOwnAppsAreSiblings) {
  // This app passes as a sibling. Each of the next three fails on one point: another package name,
  // another signature, or a provider that is not the expected one.
  _device.Install({.packageId = "kids.zumi.peekaboo"});
  _device.Install({.packageId = "org.example.unrelated"});
  _device.Install({.packageId = "vev.avudodevo.forged", .signature = "another"});
  _device.Install({.packageId = "vev.avudodevo.closed", .providers = {"AnotherProvider"}});
  Launch(kFirst, [&](Player&) {
    _device.Install({.packageId = kSecond});
    // The list is kept from the start of the app until a resume, so the second app, installed
    // while this one runs, is not in it yet.
    EXPECT_THAT(AndroidVedoDezuzOnDeviceGetter::Instance->GetZumiAppsOnDeviceNotThis(),
                ElementsAre("kids.zumi.peekaboo"));
    Resume();
    EXPECT_THAT(AndroidVedoDezuzOnDeviceGetter::Instance->GetZumiAppsOnDeviceNotThis(),
                ElementsAre("kids.zumi.peekaboo", kSecond));
  });
}

TEST_F(SharedFiles, EveryAsynchronousRequestIsAnsweredOnceAndOneNameIsLoadedOnce) {
  // Android comes twice because the first app loads from its own folder and the second through the
  // provider.
  const std::pair<Platform, const char*> apps[] = {
      {Platform::Android, kFirst}, {Platform::Android, kSecond}, {Platform::IOS, kSecond}};
  for (const auto& [platform, package] : apps) {
    _phone.options.platform = platform;
    StockFirstApp();
    Launch(package, [](Player& app) {
      Asker asker, failing;
      // The temporary Asker is gone at the end of this statement. Its request starts the load, and
      // the two requests after it for the same name must still be answered.
      Asker().Ask("sheer");
      asker.Ask("sheer");
      asker.Ask("sheer");
      for (const char* name : {"missing", "corrupt", "corrupt"}) failing.Ask(name);
      EXPECT_THAT(asker.answers, IsEmpty());
      app.WaitUntil([&] { return asker.answers.size() == 2 && failing.answers.size() == 3; });
      asker.Ask("sheer");
      app.Step(0.1);

      ASSERT_EQ(asker.answers.size(), 3u);
      EXPECT_THAT(asker.answers[0], Shows(kSheerBlue));
      // This compares pointers: all three answers, including the one asked for after the load had
      // ended, are the same texture.
      EXPECT_THAT(asker.answers, Each(asker.answers[0]));
      EXPECT_THAT(failing.answers, ElementsAre(nullptr, nullptr, nullptr));
      const std::vector<std::string> errors = app.TakeErrors();
      EXPECT_THAT(errors, Each(HasSubstr("corrupt.png")));
      // The corrupt picture was asked for twice but gives the errors of a single load, and the
      // missing one gives none.
      EXPECT_THAT(errors, SizeIs(HoldsSharedFiles() ? 1u : 2u)) << "one of them says that it is deleted";

      const std::weak_ptr<Texture> texture = asker.answers[0];
      asker.answers.clear();
      // The manager still keeps the texture after the Asker has let go of it. The weak_ptr does
      // not hold it, so it expires as soon as the manager drops it too.
      EXPECT_FALSE(texture.expired());
      Store().RemoveSharedTextureFromMemory("sheer");
      EXPECT_TRUE(texture.expired());
    });
  }
}

TEST_F(SharedFiles, OnlyBytesThatAreNoPictureAreDeletedAndOnlyWhileTheyLieThere) {
  const std::pair<Platform, const char*> apps[] = {
      {Platform::Android, kFirst}, {Platform::Android, kSecond}, {Platform::IOS, kSecond}, {Platform::Editor, kSecond}};
  for (const auto& [platform, package] : apps) {
    SCOPED_TRACE(testing::Message() << "platform " << static_cast<int>(platform) << ", " << package);
    Files::DeleteFolder(_device.Root());
    _phone.options.platform = platform;
    StockFirstApp();
    // Larger than a download may be, and larger than the phone decodes at all.
    const std::string large[] = {"wide", "huge"};
    Launch(kFirst, [&](Player&) {
      for (const int side : {Pixels::kLongestDownloadedSide + 1, Pixels::kLongestSide + 1}) {
        const Pixels tooWide = Pixels::Filled({side, 1}, kRed);
        // The comparison serves as an index: the smaller width gives 0, which is "wide", and the
        // larger gives 1, which is "huge". A height of 1 keeps such long pictures small.
        EXPECT_TRUE(Store().SaveSharedTexture(large[side > Pixels::kLongestSide], tooWide.EncodePng(), true));
      }
    });

    Launch(package, [&](Player& app) {
      Asker asker;
      for (const std::string& name : large) {
        EXPECT_EQ(Store().TryLoadSharedTexture(name), nullptr);
        asker.Ask(name);
      }
      {
        const Files::Path corrupt = StoredPicture(_device, "corrupt");
        // The watch has to stand before the request, or the read could be over before anyone looks
        // for it.
        const ReadWatch watch(corrupt);
        asker.Ask("corrupt");
        ASSERT_TRUE(watch.WaitForRead());
        // As a sibling does that has just fetched it again.
        ASSERT_TRUE(Files::Write(corrupt, Png(kRed)));
      }
      app.WaitUntil([&] { return asker.answers.size() == 3; });
      EXPECT_THAT(asker.answers, ElementsAre(nullptr, nullptr, nullptr));
      // All three pictures fail with errors, but none may be deleted: two are pictures that are
      // only too large, and the bad bytes of the third have been replaced since they were read.
      // Deleting by name alone would remove the good picture.
      EXPECT_THAT(app.TakeErrors(), AllOf(Not(IsEmpty()), Each(Not(HasSubstr("is deleted")))));

      Store().OnGameResume();
      for (const std::string& name : large) EXPECT_TRUE(Store().SharedTextureExists(name)) << name;
      EXPECT_THAT(Store().TryLoadSharedTexture("corrupt"), Shows(kRed));
      app.TakeErrors();
    });
  }
}

TEST_F(SharedFiles, ADiscardedLoadNeverAnswersAndFreesItsName) {
  StockFirstApp();
  Launch(kSecond, [](Player& app) {
    Asker discarded, later;
    discarded.Ask("sheer");
    Store().StopAndDiscardAllAsyncOperations();
    // The same name is asked for right after the discard. If the discarded load still occupied it,
    // this request would join a load that gives no answer.
    later.Ask("sheer");
    app.WaitUntil([&] { return !later.answers.empty(); });
    // The answer to the discarded load may still be on its way, so it gets time to arrive before
    // the check that nobody received it.
    app.Settle();

    EXPECT_THAT(discarded.answers, IsEmpty());
    EXPECT_THAT(later.answers, ElementsAre(Shows(kSheerBlue)));
    // Each also accepts an empty list, so the late answer may turn up here or not.
    EXPECT_THAT(app.TakeErrors(), Each(HasSubstr("not waiting for it!")));
  });
}

TEST_F(SharedFiles, ALoadThatJoinsAnotherUserOfTheHoldersLoaderWaitsForItsPicture) {
  StockFirstApp();
  Launch(kSecond, [](Player& app) {
    AndroidFileManager& android = *AndroidFileManager::Instance;
    TexturePtr direct;
    // This load goes past the FileManager, which therefore does not know that the name is already
    // being loaded when the Asker requests it.
    android.Start(android.GetTexture2DAsync("sheer", [&](TexturePtr texture) { direct = texture; }));
    Asker asker;
    asker.Ask("sheer");
    app.WaitUntil([&] { return direct && !asker.answers.empty(); });
    EXPECT_THAT(direct, Shows(kSheerBlue));
    // The pointers are compared, so both users get one texture and the picture is not loaded
    // twice.
    EXPECT_THAT(asker.answers, ElementsAre(direct));
  });
}

TEST_F(SharedFiles, ACompanionThatNeverAnswersIsAFailureAfterFiveSeconds) {
  StockFirstApp();
  Launch(kSecond, [](Player& app) {
    // Without a handler the message that the picture is loaded reaches nobody. The request is
    // still open at 4.9 seconds, and at 5.1 it is answered with null, so whoever asked is not left
    // waiting.
    NativeMessages::At(NativeMessages::kAsyncTextureLoaded).Clear();
    Asker asker;
    asker.Ask("sheer");
    app.Step(4.9);
    EXPECT_THAT(asker.answers, IsEmpty());
    app.Step(0.2);
    EXPECT_THAT(asker.answers, ElementsAre(nullptr));
    EXPECT_THAT(
        app.TakeErrors(),
        ElementsAre("GetTexture2DAsync: texture name[sheer.png] authority[vev.avudodevo.first.publicfileprovider]"));
  });
}

TEST_F(SharedFiles, AFailedSaveIsReportedAndLeavesTheOldFile) {
  StockFirstApp();
  // The first app writes to its own folder and the second through the provider, and a failure must
  // look the same in both.
  for (const char* package : {kFirst, kSecond}) {
    Launch(package, [](Player& app) {
      EXPECT_FALSE((FullDisk(4), Store().SaveSharedTextFile("note", "afterwards")));
      EXPECT_FALSE((FullDisk(4), Store().SaveSharedTexture("opaque", Png(kSheerBlue), true)));
      EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("note"), HasSubstr("opaque.png")));
      // The note is whole again in its old form, so a failed save may not cut it off or leave part
      // of "afterwards" in it.
      EXPECT_EQ(Store().TryLoadSharedTextFile("note"), "one\r\ntwo\n");
      EXPECT_THAT(Store().TryLoadSharedTexture("opaque"), Shows(kRed));

      {
        // The limit has a name here because it must last until Finish has run the whole routine,
        // and it ends before the checks.
        FullDisk full(4);
        Finish(app, Store().SaveSharedTextureAsync("new", Png(kRed)));
      }
      EXPECT_THAT(app.TakeErrors(), ElementsAre(StartsWith("SaveTextureBytesAsync: ")));
      EXPECT_FALSE(Store().SharedTextureExists("new"));
    });
  }
}

TEST_F(SharedFiles, AudioClipsAreSharedExceptOnAndroid) {
  for (const Platform platform : kPlatforms) {
    _phone.options.platform = platform;
    Launch(kFirst, [](Player& app) {
      const bool isSupported = !Application::IsAndroid();
      // The clip comes from the resources, so its bytes are a real sound whose length is known.
      // at(0) throws if there is none.
      const AudioClipPtr sound = AudioClip::Load(Resources::List("", ".ogg").at(0));
      AudioClipPtr loaded;

      EXPECT_EQ(Store().SaveSharedAudioClip("voice", sound->Bytes()), isSupported);
      Finish(app, Store().TryLoadSharedAudioClip("voice", [&](AudioClipPtr clip) { loaded = clip; }));
      // A clip that was not loaded counts as length 0, so the same line checks success elsewhere
      // and the refusal on Android.
      EXPECT_EQ(loaded ? loaded->Length() : 0, isSupported ? sound->Length() : 0);
      EXPECT_EQ(Store().DeleteSharedAudioClip("voice", true), isSupported);
      // On Android the save, the load and the deletion are each refused with one error, which
      // makes three.
      EXPECT_THAT(app.TakeErrors(),
                  AllOf(testing::SizeIs(isSupported ? 0 : 3), Each(HasSubstr("ANDROID NOT SUPPORTED!"))));
    });
  }
}

}  // namespace
}  // namespace zumi
