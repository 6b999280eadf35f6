/*
 * Launches simulated apps in turn on one simulated device and checks which keychain values pass
 * between them on Android, iOS and in the editor. Tests often write through KeychainManager in one
 * launch and read in a later one under another package, so what is read has outlived the app that
 * wrote it. _device and _phone keep their settings between launches, so platform and API level are
 * set before the launch they are meant for. SealedStore writes straight into an app's keychain
 * folder, past the manager, which makes one copy differ from the others.
 */
#include "desktop/phone/sealed_store.h"
#include "platform/device/native_messages.h"
#include "platform/device/preferences.h"
#include "storage/android/android_keycain_manager.h"
#include "storage/file_manager.h"
#include "storage/ios/ios_zumi_api.h"
#include "storage/ios/native_events_receiver.h"
#include "storage/keychain_manager.h"
#include "storage/storage_fixture.h"

namespace zumi {
namespace {

using testing::Each;
using testing::ElementsAre;

AndroidKeycainManager& Bridge() { return *AndroidKeycainManager::Instance; }
// A missing key and a stored empty text both come back as "", so a test that must tell them apart
// compares GetString with nullopt.
std::string Value(const std::string& key) { return KeychainManager::GetString(key).value_or(""); }

class Keychain : public StorageTest {
 protected:
  void StoreToken(const char* package, const std::string& token) {
    Launch(package, [&](Player&) { EXPECT_TRUE(KeychainManager::SetString("device_token", token)); });
  }
  void ExpectToken(const char* package, const std::string& token) {
    Launch(package, [&](Player&) { EXPECT_EQ(Value("device_token"), token) << package; });
  }
};

TEST_F(Keychain, ASecondAppGetsTheFirstsValuesAndItsChangesGoBack) {
  const std::pair<Platform, int> phones[] = {
      {Platform::Android, 29}, {Platform::Android, 30}, {Platform::IOS, 0}, {Platform::Editor, 0}};
  for (const auto& [platform, apiLevel] : phones) {
    SCOPED_TRACE(testing::Message() << "platform " << static_cast<int>(platform) << ", API level " << apiLevel);
    // Without an empty root, count, ratio and the second app's own copy would carry over from the
    // phone before.
    Files::DeleteFolder(_device.Root());
    _device.SetProperties({.apiLevel = apiLevel});
    _phone.options.platform = platform;
    StoreToken(kFirst, "first");

    Launch(kSecond, [](Player&) {
      EXPECT_EQ(Value("device_token"), "first");
      // Twelve changes to one key follow each other at once, and the first app must later read 12,
      // so no earlier change may arrive last.
      for (int count = 1; count <= 12; ++count) EXPECT_TRUE(KeychainManager::SetInt("count", count));
      EXPECT_TRUE(KeychainManager::SetFloat("ratio", 0.1f));
      EXPECT_TRUE(KeychainManager::DeleteKey("device_token"));
      EXPECT_FALSE(KeychainManager::DeleteKey("device_token"));
      EXPECT_EQ(Value("device_token"), "");
    });
    Launch(kFirst, [](Player& app) {
      EXPECT_EQ(KeychainManager::GetInt("count"), 12);
      EXPECT_EQ(Value("ratio"), "0.1");
      EXPECT_EQ(KeychainManager::GetFloat("ratio"), 0.1f);
      EXPECT_EQ(KeychainManager::GetInt("device_token"), 0);
      // Both reads fall back to 0, but only ratio logs an error: it holds "0.1", which is no int,
      // while device_token is simply gone.
      EXPECT_EQ(KeychainManager::GetInt("ratio"), 0);
      EXPECT_THAT(app.TakeErrors(), ElementsAre("value in key[ratio] is not an int!"));
    });
  }
}

TEST_F(Keychain, AnAppWithAnotherSignatureGetsAndGivesNothing) {
  _device.Install({.packageId = kSecond, .signature = "forged"});
  Launch(kFirst, [](Player&) {
    KeychainManager::SetString("device_token", "genuine");
    FileManager::instance->SaveSharedTextFile("note", "genuine");
  });
  Launch(kSecond, [](Player&) {
    EXPECT_EQ(Value("device_token"), "");
    EXPECT_EQ(FileManager::instance->TryLoadSharedTextFile("note"), std::nullopt);
    KeychainManager::SetString("device_token", "forged");
    FileManager::instance->SaveSharedTextFile("note", "forged");
  });
  // The forged app wrote the same key last, so "genuine" shows that its value did not reach the
  // first app's copy.
  ExpectToken(kFirst, "genuine");

  _device.Uninstall(kFirst);
  Launch(kThird, [](Player&) {
    EXPECT_EQ(Value("device_token"), "");
    EXPECT_EQ(FileManager::instance->TryLoadSharedTextFile("note"), std::nullopt);
  });
}

TEST_F(Keychain, FromApiLevel30ASiblingThatNeverResyncedIsNotTheLastWord) {
  // The third app finds two siblings that disagree. At level 29 it ends up with the first app's
  // "stale", at level 30 with the second app's "current".
  for (const auto& [apiLevel, token] : {std::pair(29, "stale"), {30, "current"}}) {
    Files::DeleteFolder(_device.Root());
    _device.SetProperties({.apiLevel = apiLevel});
    StoreToken(kSecond, "current");
    _device.Install({.packageId = kFirst});
    SealedStore(_device.KeychainFolder(kFirst)).Set("device_token", "stale");
    ExpectToken(kThird, token);
  }
}

TEST_F(Keychain, AnUnreadableCopyIsImportedAgainAndAReadableOneIsNot) {
  for (const int apiLevel : {29, 30}) {
    _device.SetProperties({.apiLevel = apiLevel});
    StoreToken(kFirst, "shared");
    ExpectToken(kSecond, "shared");
    // The second app is not told of this write and its own copy is readable, so it goes on reading
    // "shared". Only when that copy is spoilt below does it import, and then it gets the newer
    // text.
    SealedStore(_device.KeychainFolder(kFirst)).Set("device_token", "only in the first");
    ExpectToken(kSecond, "shared");

    Files::Write(_device.KeychainFolder(kSecond) / "key", "corrupt");
    ExpectToken(kSecond, "only in the first");
  }
}

TEST_F(Keychain, AValueReadAsMissingIsSeenAfterTheImportOrAResume) {
  StoreToken(kFirst, "first");
  LaunchAndPlay(kSecond, [&](Player& app) {
    EXPECT_EQ(KeychainManager::GetString("device_token"), std::nullopt);
    app.WaitUntil([] { return Bridge().IsReady(); });
    EXPECT_EQ(Value("device_token"), "first");

    SealedStore(_device.KeychainFolder(kSecond)).Set("device_token", "changed by a sibling");
    // A value once read is answered as before until a resume, even though the folder already holds
    // another one.
    EXPECT_EQ(Value("device_token"), "first");
    Resume();
    EXPECT_EQ(Value("device_token"), "changed by a sibling");
  });
}

TEST_F(Keychain, AChangeIsUnderWayOnlyWhileSiblingsAreBeingTold) {
  Launch(kFirst, [](Player&) {
    KeychainManager::SetString("key", "alone");
    EXPECT_FALSE(Bridge().IsChangingValue());
  });
  Launch(kSecond, [](Player& app) {
    // The second app has imported "alone" from the first, so setting it again changes nothing and
    // nobody has to be told.
    KeychainManager::SetString("key", "alone");
    EXPECT_FALSE(Bridge().IsChangingValue());
    KeychainManager::SetString("key", "together");
    EXPECT_TRUE(Bridge().IsChangingValue());
    app.Settle();
    EXPECT_FALSE(Bridge().IsChangingValue());
  });
}

TEST_F(Keychain, ACompanionThatNeverAnswersIsGivenUpAfterFiveSeconds) {
  _device.SetProperties({.apiLevel = 29});
  StoreToken(kFirst, "first");
  LaunchAndPlay(kSecond, [](Player& app) {
    // With both handlers cleared, the answers to the import and to the change reach nobody, so
    // only time can end the two waits. At 4.9 seconds they are still open, and at 4.9 + 0.2 = 5.1
    // they are over.
    NativeMessages::At(NativeMessages::kGetAllData).Clear();
    NativeMessages::At(NativeMessages::kFinishedChangingValue).Clear();
    KeychainManager::SetString("key", "value");
    app.Step(4.9);
    EXPECT_TRUE(!Bridge().IsReady() && Bridge().IsChangingValue());
    app.Step(0.2);
    EXPECT_TRUE(Bridge().IsReady() && !Bridge().IsChangingValue());
  });
}

TEST_F(Keychain, ARefusedOrFailedWriteKeepsTheOldValue) {
  for (const Platform platform : kPlatforms) {
    _phone.options.platform = platform;
    StoreToken(kFirst, "before");
    Launch(kFirst, [](Player& app) {
      // The temporary FullDisk lives until the end of the full expression, so it covers this one
      // write and is gone before the next check. The extra parentheses make the comma an operator
      // instead of a separator of macro arguments.
      EXPECT_FALSE((FullDisk(4), KeychainManager::SetString("device_token", "secret")));
      EXPECT_EQ(Value("device_token"), "before");
      EXPECT_THAT(app.TakeErrors(), Each(testing::Not(testing::HasSubstr("secret"))));
      if (!Application::IsAndroid()) return;
      EXPECT_FALSE(KeychainManager::SetString("aes!key", "value"));
      EXPECT_THAT(app.TakeErrors(), ElementsAre("can't save key starts with aes!"));
    });
    ExpectToken(kFirst, "before");
  }
}

TEST_F(Keychain, OutsideProductionKeysGetTheEnvironmentsPrefix) {
  _phone.options.platform = Platform::Editor;
  for (const auto& [environment, token] : {std::pair("Dev", "development"), {"Prod", "production"}}) {
    Launch(kFirst, [name = environment](Player&) { Preferences::SetString("ZumiCore_Editor_ZumiCloudEnv", name); });
    StoreToken(kFirst, token);
  }
  // Both tokens share one file without overwriting each other: Dev puts "Dev_" before the key and
  // Prod leaves the key bare.
  EXPECT_EQ(*Files::Read(_device.Root() / "editor/SharedKeychain/SharedKeychain.json"),
            R"({"Dev_device_token":"development","device_token":"production"})");
}

using IosBridge = StorageTest;

TEST_F(IosBridge, HearsTheNativeSideOnIosAndRefusesCallsOnAndroid) {
  Launch(kFirst, [](Player& app) {
    EXPECT_EQ(IOSZumiAPI::GetCultureInfo(), "");
    EXPECT_THAT(app.TakeErrors(), ElementsAre("Current platform is not IOS!"));
  });
  _phone.options.platform = Platform::IOS;
  Launch(kFirst, [](Player& app) {
    using Status = NativeEventsReceiver::NetworkStatus;
    EXPECT_EQ(IOSZumiAPI::GetAppGroupSharedFolder(), "var/mobile/app-group");

    std::vector<Status> heard;
    NativeEventsReceiver::OnReachabilityChangedAction.Subscribe(&app, [&](Status status) { heard.push_back(status); });
    app.Phone().SetReachability(Reachability::NotReachable);
    // The first text is a known status. The second is none, and subscribers still hear of it, as
    // None, beside the error.
    for (const char* text : {"reachableviawifi", "pigeon"})
      NativeMessages::Send(NativeMessages::kReachabilityChanged, text);
    app.Frame();
    EXPECT_THAT(heard, ElementsAre(Status::NotReachable, Status::ReachableViaWiFi, Status::None));
    EXPECT_THAT(app.TakeErrors(), ElementsAre("Failed to parse NetworkStatus from message[pigeon]"));
  });
}

}  // namespace
}  // namespace zumi
