/*
 * Tests storage by launching the app and comparing what it hands back with what was put in.
 * Pictures come from a loopback server, records and configuration from files that the test writes
 * during the launch. Tests that provoke errors collect them with TakeErrors, because one left
 * behind fails the launch.
 */
#include "platform/device/preferences.h"
#include "shell/boot/standalone_testing_build_manager.h"
#include "shell/utils/downloads.h"
#include "shell/utils/loading.h"
#include "storage/file_manager.h"
#include "storage/storage_fixture.h"
#include "support/loopback_server.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

using StoredContent = StorageTest;

/// Gives the name that was handed back, or "failed", once for each callback.
std::string DownloadOrLoad(Player& app, const std::string& name, const std::string& url, bool isShared) {
  // Both callbacks append, so a second call shows: a picture reported twice gives
  // "picture1picture1", which matches neither expected outcome.
  std::string outcome;
  const RoutineHandle download = FileManager::instance->Start(Utils::DownloadOrLoadTexture(
      name, url, [&](const std::string& stored) { outcome += stored; }, [&](bool) { outcome += "failed"; }, isShared));
  app.WaitUntil([&] { return !download.IsRunning(); });
  return outcome;
}

TEST_F(StoredContent, APictureIsDownloadedOnceAndOnlyAStoredOneCountsAsSuccess) {
  const struct {
    Platform platform;
    const char* package;
    bool isShared;
  } cases[] = {{Platform::Android, kFirst, false},
               {Platform::Android, kFirst, true},
               {Platform::Android, kSecond, true},
               {Platform::IOS, kFirst, true}};
  int number = 0;
  for (const auto& one : cases) {
    // Launches of one phone share its storage, so each case takes a new name; a picture kept by an
    // earlier case could otherwise be loaded without a download.
    const std::string name = "picture" + std::to_string(++number);
    _phone.options.platform = one.platform;
    Launch(one.package, [&](Player& app) {
      LoopbackServer server;
      server.Serve("/picture", {.body = Png(kRed)});

      EXPECT_EQ(DownloadOrLoad(app, name, server.Url("/missing"), one.isShared), "failed");
      // The temporary limit lasts until the whole comparison ends, so it covers the download. Four
      // bytes cannot hold even a PNG's eight-byte signature.
      EXPECT_EQ((FullDisk(4), DownloadOrLoad(app, name, server.Url("/picture"), one.isShared)), "failed");
      EXPECT_THAT(app.TakeErrors(), SizeIs(2));

      for (int time = 0; time < 2; ++time)
        EXPECT_EQ(DownloadOrLoad(app, name, server.Url("/picture"), one.isShared), name);
      // One request each for the missing address, the write that failed and the first success; the
      // second success came from storage.
      EXPECT_THAT(server.Requests(), SizeIs(3));
      FileManager& files = *FileManager::instance;
      EXPECT_THAT(one.isShared ? files.TryLoadSharedTexture(name) : files.TryLoadTexture(name), Shows(kRed));
    });
  }
}

TEST_F(StoredContent, ARecordIsReadFromAFileAndAMissingFileIsNoError) {
  Launch(kFirst, [](Player& app) {
    const auto load = [] {
      return Utils::TryLoadSerializableClassFromTextFile<StandaloneTestingBuildConfig>("config");
    };
    EXPECT_FALSE(load());
    FileManager::SaveTextFile("config", R"({"env":"Prod"})");
    EXPECT_EQ(load().value().env, "Prod");
    FileManager::SaveTextFile("config", R"({"env":)");
    EXPECT_FALSE(load());
    EXPECT_THAT(app.TakeErrors(), SizeIs(2));
  });
}

TEST_F(StoredContent, ATestingBuildCopiesTheSharedConfigurationOrChoosesDev) {
  Launch(kFirst, [](Player&) {
    const auto overrides = [] {
      Build("StandaloneTestingBuildManager: {}");
      return std::vector{Preferences::GetString("ZumiCore_Editor_ZumiCloudEnv"),
                         Preferences::GetString("Editor_ZumiCore_Localization_LanguageCode"),
                         Preferences::GetString("Editor_ZumiCore_Localization_CountryCode")};
    };
    // No configuration here names a country, so finding FR after both builds shows that a missing
    // key leaves the preference alone.
    Preferences::SetString("Editor_ZumiCore_Localization_CountryCode", "FR");
    EXPECT_THAT(overrides(), ElementsAre("Dev", "", "FR"));
    FileManager::instance->SaveSharedTextFile("StandaloneTestingBuildConfig.json",
                                              R"({"env":"Staging","languageCode":"he"})");
    EXPECT_THAT(overrides(), ElementsAre("Staging", "he", "FR"));
  });
}

}  // namespace
}  // namespace zumi
