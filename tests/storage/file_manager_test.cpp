/*
 * Follows pictures and texts through launches of an app on one simulated device, including damaged
 * files, a full disk and a read-only one. A picture is recorded in two places, the file itself and
 * a list of names in the preferences, and the tests break one to see the list brought in line with
 * the disk. What one launch stores is there for the next, so loops delete their files, wipe the
 * device or save with overwriting allowed.
 */
#include "storage/file_manager.h"

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "driver/disk.h"
#include "platform/device/preferences.h"
#include "storage/file_access.h"
#include "storage/keychain_manager.h"
#include "storage/storage_fixture.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

using PrivateFiles = StorageTest;

FileManager& Store() { return *FileManager::instance; }

TEST_F(PrivateFiles, LastFromLaunchToLaunchOnEveryPlatform) {
  for (const Platform platform : kPlatforms) {
    _phone.options.platform = platform;
    Launch(kFirst, [](Player& app) {
      // The last argument allows overwriting: the second save is refused and logged, the third
      // replaces the picture.
      EXPECT_TRUE(Store().SaveTexture("cake", Png(kSheerBlue), false));
      EXPECT_FALSE(Store().SaveTexture("cake", Png(kRed), false));
      EXPECT_THAT(app.TakeErrors(), ElementsAre("Texture cake already exists!"));
      EXPECT_TRUE(Store().SaveTexture("cake", Texture::FromBytes(Png(kRed)), true));
      EXPECT_TRUE(Store().SaveTextFile("note", "one\nשתיים"));
    });
    Launch(kFirst, [](Player& app) {
      EXPECT_EQ(Preferences::GetString("ZumiCore_FilesList"), R"({"list":["cake"]})");
      EXPECT_THAT(Store().TryLoadTexture("cake"), Shows(kRed));
      EXPECT_EQ(Store().TryLoadTextFile("note"), "one\nשתיים");

      // Also clears the way for the next platform, whose first save may not overwrite.
      EXPECT_TRUE(Store().DeleteTexture("cake", true));
      EXPECT_TRUE(Store().DeleteTextFile("note", true));
      EXPECT_EQ(Store().TryLoadTexture("cake"), nullptr);
      EXPECT_EQ(Store().TryLoadTextFile("note"), std::nullopt);
      // Here the last argument decides whether a missing file is logged: false is silent, true
      // gives the one error below.
      EXPECT_FALSE(Store().DeleteTexture("cake", false));
      EXPECT_FALSE(Store().DeleteTextFile("note", true));
      EXPECT_THAT(app.TakeErrors(), ElementsAre("DeleteTextFile: fileName note doesn't exists!"));
    });
  }
}

TEST_F(PrivateFiles, TheNamesListFollowsTheDisk) {
  Launch(kFirst, [](Player&) {
    Store().SaveTexture("cake", Png(kRed), false);
    // Spoils the list as the last act, so the next launch finds an unreadable list beside an
    // intact file and has to take the name from the disk.
    Preferences::SetString("ZumiCore_FilesList", "{broken");
  });
  Launch(kFirst, [](Player& app) {
    EXPECT_TRUE(Store().TextureExists("cake"));
    EXPECT_THAT(Store().GetFilesList(), ElementsAre("cake"));

    // Deleted without the manager's knowledge; it learns of it at the resume, which drops the name
    // from the list too.
    Files::Delete(Store().GetTexturePathFromName("cake"));
    EXPECT_TRUE(Store().TextureExists("cake")) << "the answer is kept until a resume";
    Resume();
    EXPECT_FALSE(Store().TextureExists("cake"));
    EXPECT_EQ(Preferences::GetString("ZumiCore_FilesList"), R"({"list":[]})");
    EXPECT_THAT(app.TakeErrors(), ElementsAre(StartsWith("LoadFilesList: Failed! PREFERENCES_KEY[ZumiCore_FilesList]"),
                                              "Name cake is NOT in the list but actually exists!",
                                              "Name cake is in the list but not actually exists!"));
  });
}

TEST_F(PrivateFiles, APictureThatNoLongerDecodesIsDeletedOnceAndMadeAgain) {
  Launch(kFirst, [](Player& app) {
    const std::string path = Store().GetTexturePathFromName("cake");
    for (const std::string& damaged : {Png(kRed).substr(0, 40), std::string("not a picture"), std::string()}) {
      SCOPED_TRACE(damaged.size());
      // Written past the manager, so the name is missing from the list until TextureExists finds
      // the file and adds it.
      ASSERT_TRUE(Files::Write(path, damaged));
      EXPECT_TRUE(Store().TextureExists("cake"));
      EXPECT_THAT(app.TakeErrors(), ElementsAre("Name cake is NOT in the list but actually exists!"));

      // The first call deletes the undecodable file and logs why; the second finds nothing, which
      // is why the deletion appears once and the failed search twice.
      EXPECT_EQ(Store().GetSprite("cake"), nullptr);
      EXPECT_EQ(Store().GetSprite("cake"), nullptr);
      EXPECT_THAT(app.TakeErrors(), ElementsAre(StartsWith("TryLoadTexture: path[" + path + "] is deleted: "),
                                                "No texture found with name cake", "No texture found with name cake"));
      EXPECT_FALSE(Files::Exists(path));
      EXPECT_THAT(Store().GetFilesList(), IsEmpty());

      EXPECT_TRUE(Store().SaveTexture("cake", Png(kRed), false));
      EXPECT_THAT(Store().TryLoadTexture("cake"), Shows(kRed));
      EXPECT_TRUE(Store().DeleteTexture("cake", true));
    }
  });
}

TEST_F(PrivateFiles, DamageIsToldFromAPictureThatThisPhoneCannotTake) {
  const std::string whole = Png(kRed);
  const std::string tooWide = Pixels::Filled({Pixels::kLongestDownloadedSide + 1, 1}, kRed).EncodePng();
  const std::string tooTall = Pixels::Filled({1, Pixels::kLongestSide + 1}, kRed).EncodePng();
  const std::string truncated = whole.substr(0, whole.size() - 10);
  // Damage means bytes that are broken in themselves. A picture one pixel over a size limit is
  // refused too, but its bytes are whole.
  const struct {
    std::string bytes;
    bool isDamage;
  } cases[] = {{"", true},        {"not a picture", true}, {whole.substr(0, 20), true},
               {truncated, true}, {tooWide, false},        {tooTall, false}};
  for (const auto& [bytes, isDamage] : cases) {
    std::string problem;
    ASSERT_FALSE(Texture::FromBytes(bytes, &problem));
    EXPECT_EQ(FileAccess::IsDamage(bytes, problem), isDamage) << problem;
  }
  // The bytes decide: a whole picture is not damaged, even though the message says so.
  EXPECT_FALSE(FileAccess::IsDamage(whole, "the picture is damaged (Out of memory)"));
}

TEST_F(PrivateFiles, AFullDiskLeavesWhatWasStored) {
  Launch(kFirst, [](Player& app) {
    Store().SaveTexture("cake", Png(kRed), false);
    Store().SaveTextFile("note", "before");

    // The temporary FullDisk lasts until the end of the whole expression, so the disk is full for
    // this one save. The extra parentheses keep the macro from taking the comma as its own.
    EXPECT_FALSE((FullDisk(4), Store().SaveTexture("cake", Png(kSheerBlue), true)));
    EXPECT_FALSE((FullDisk(4), Store().SaveTexture("new", Png(kSheerBlue), true)));
    EXPECT_FALSE((FullDisk(4), Store().SaveTextFile("note", "afterwards")));

    EXPECT_THAT(app.TakeErrors(), ElementsAre(StartsWith("SaveTexture: Failed! path[" + Store().GetFolderPath() +
                                                         "/cake.png] Exception["),
                                              HasSubstr("new.png"), StartsWith("SaveTextFile: Failed! path[")));
    EXPECT_THAT(Store().GetFilesList(), ElementsAre("cake"));
    EXPECT_THAT(Store().TryLoadTexture("cake"), Shows(kRed));
    EXPECT_EQ(Store().TryLoadTextFile("note"), "before");
  });
}

TEST_F(PrivateFiles, AReadOnlyPhoneRefusesEveryChangeAndStillGivesWhatItHolds) {
  for (const Platform platform : kPlatforms) {
    // The cake left by the previous platform would make the first save below, which may not
    // overwrite, fail.
    Files::DeleteFolder(_device.Root());
    _phone.options.platform = platform;
    Launch(kFirst, [&](Player& app) {
      Store().SaveTexture("cake", Png(kRed), false);
      Store().SaveSharedTexture("tile", Png(kRed), false);
      Store().SaveTextFile("note", "before");
      KeychainManager::SetString("key", "before");
      // Holds until the end of this body, so the reads below also run on the read-only folder.
      const ReadOnlyFolder readOnly(_device.Root());

      EXPECT_FALSE(Store().SaveTexture("cake", Png(kSheerBlue), true));
      EXPECT_FALSE(Store().DeleteTexture("cake", true));
      EXPECT_FALSE(Store().DeleteTextFile("note", true));
      EXPECT_FALSE(Store().DeleteSharedTexture("tile", true));
      const std::string deleteShared = Application::IsAndroid() ? "DeleteFile" : "DeleteSharedTexture";
      EXPECT_THAT(
          app.TakeErrors(),
          ElementsAre(StartsWith("SaveTexture: Failed! path["), StartsWith("DeleteTexture: Failed! path["),
                      StartsWith("DeleteTextFile: Failed! path["), StartsWith(deleteShared + ": Failed! path[")));
      EXPECT_FALSE(KeychainManager::DeleteKey("key"));
      app.TakeErrors();

      // Without this the value could come from memory and prove nothing about the disk.
      KeychainManager::ClearCache();
      EXPECT_EQ(KeychainManager::GetString("key"), "before");
      EXPECT_THAT(Store().GetFilesList(), ElementsAre("cake"));
      EXPECT_THAT(Store().TryLoadTexture("cake"), Shows(kRed));
      EXPECT_THAT(Store().TryLoadSharedTexture("tile"), Shows(kRed));
      EXPECT_EQ(Store().TryLoadTextFile("note"), "before");
    });
  }
}

TEST_F(PrivateFiles, TexturesAreForgottenWithTheSceneAndOffAndroidOnLowMemory) {
  for (const Platform platform : {Platform::Android, Platform::IOS}) {
    _phone.options.platform = platform;
    Launch(kFirst, [](Player&) {
      Store().SaveTexture("cake", Png(kRed), true);
      Store().SaveSharedTexture("tile", Png(kRed), true);
      const auto load = [] {
        // Only weak pointers are kept: once this statement ends, a texture lives on only if
        // something else holds it, and expired tells whether it does.
        return std::vector<std::weak_ptr<Texture>>{Store().TryLoadTexture("cake"),
                                                   Store().TryLoadSharedTexture("tile")};
      };

      auto textures = load();
      Application::OnLowMemory().Raise();
      for (const auto& texture : textures) EXPECT_EQ(texture.expired(), !Application::IsAndroid());

      // Loaded again, since off Android the low memory has already dropped them.
      textures = load();
      Scenes::OnActiveSceneChanged.Raise(Scenes::Active());
      for (const auto& texture : textures) EXPECT_TRUE(texture.expired());
    });
  }
}

/// The pid of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = fork();
  // _exit leaves without running the exit handlers or flushing the buffers copied from the parent.
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child keeps its entry in the process table, and its pid would
  // still pass for a running one.
  waitpid(child, nullptr, 0);
  return child;
}

TEST(LeftoverWrites, ALaunchRemovesThoseOfEndedProcessesAndKeepsThoseOfRunningOnes) {
  TestPhone phone;
  phone.Launch([](Player& app) { app.Step(1); });
  const std::filesystem::path root = phone.Folder();
  // The iterator does not yield the root itself, so it is named here, and so is the gallery
  // folder.
  std::vector<std::filesystem::path> folders{root, root / "gallery/Zumi Cupcakes"};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  ASSERT_GT(folders.size(), 10u);

  // This process runs on throughout the launch, as a sibling app would.
  const std::string ended = fmt::format(".writing-{}-1", EndedProcess());
  const std::string running = fmt::format(".writing-{}-1", getpid());
  for (const std::filesystem::path& folder : folders) {
    ASSERT_TRUE(Files::Write(folder / ended, "cut short"));
    ASSERT_TRUE(Files::Write(folder / running, "under way"));
  }
  phone.Launch([](Player& app) {
    app.Step(0.1);
    app.Settle();
  });

  // A multiset, because the same file name is counted once for each folder it is found in.
  std::multiset<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().filename().string().starts_with(".writing-")) left.insert(entry.path().filename());
  }
  EXPECT_EQ(left.count(ended), 0u);
  EXPECT_EQ(left.count(running), folders.size());
}

}  // namespace
}  // namespace zumi
