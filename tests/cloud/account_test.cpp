#include "cloud/parents_area.h"
#include "desktop/phone/device_folder.h"
#include "platform/device/application.h"
#include "storage/keychain_manager.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

/// Where a platform keeps the keychain on the simulated phone, and the file without which none of it can be read.
struct KeychainPlace {
  Files::Path folder;
  std::string keyName;
  Files::Path entries;
};

KeychainPlace KeychainOf(Platform platform, const Files::Path& phone) {
  const DeviceFolder device(phone);
  switch (platform) {
    case Platform::Android: {
      const Files::Path folder = device.KeychainFolder("vev.avudodevo.cupcakes");
      return {folder, "key", folder / "entries"};
    }
    case Platform::IOS:
      return {device.Root() / "keychain", "key", device.Root() / "keychain/entries"};
    case Platform::Editor:
      return {device.Root() / "editor/SharedKeychain", "SharedKeychain.json", device.Root() / "editor/SharedKeychain"};
  }
  return {};
}

/// Every file below `folder`, with what it holds.
std::map<std::string, std::string> Contents(const Files::Path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    if (file.is_regular_file()) files[file.path().lexically_relative(folder)] = *Files::Read(file.path());
  }
  return files;
}

struct Phone {
  Platform platform;
  int apiLevel = 33;
};

class AccountStorage : public ParentsArea {
 protected:
  /// A new phone that talks to the test's service.
  std::unique_ptr<TestPhone> MakePhone(const Phone& kind) const {
    auto made = std::make_unique<TestPhone>();
    made->settings = cloud.Settings();
    made->options.platform = kind.platform;
    DeviceFolder(made->Folder()).SetProperties({.apiLevel = kind.apiLevel});
    return made;
  }

  /// The service is the test's, so each phone's account has an address of its own.
  static std::string EmailFor(const Phone& kind) {
    return fmt::format("parent-{}-{}@example.org", static_cast<int>(kind.platform), kind.apiLevel);
  }

  /// Shows the panel, and checks that it agrees with what the keychain holds.
  static void ExpectPanel(Player& app, bool isSigned) {
    app.WaitForTouchable(isSigned ? "LogoutButton" : "SignInButton");
    EXPECT_FALSE(app.Find(isSigned ? "SignInButton" : "LogoutButton"));
    KeychainManager::ClearCache();
    EXPECT_EQ(User::IsSignedUser(), isSigned) << "in the keychain";
  }

  /// Taps `button`, and takes the error message that follows with the one line logged on the way to it.
  static std::string TakeFailure(Player& app, const std::string& button) {
    app.Tap(button);
    app.WaitFor("Message/Body");
    EXPECT_THAT(app.TakeErrors(), SizeIs(1)) << button;
    return TakeMessage(app);
  }
};

TEST_F(AccountStorage, AKeychainThatCannotBeReadNowIsLeftWholeAndServesOnceItCanBe) {
  const Phone phones[] = {{Platform::Android, 29}, {Platform::Android, 30}, {Platform::IOS}, {Platform::Editor}};
  for (const Phone& kind : phones) {
    SCOPED_TRACE(testing::Message() << "platform " << static_cast<int>(kind.platform) << ", API level "
                                    << kind.apiLevel);
    const std::unique_ptr<TestPhone> device = MakePhone(kind);
    device->Launch([&](Player& app) {
      Enter(app);
      app.Tap("SignUpButton");
      SubmitAccount(app, EmailFor(kind), kPassword);
      app.WaitForTouchable("LogoutButton");
    });
    const auto registrations = [&] {
      return cloud.Requests("register_device").size() + cloud.Requests("signup_anon").size();
    };
    const std::size_t registered = registrations();

    // Something stands where the key belongs, and cannot be read: root reads past mode 000, not past this.
    const KeychainPlace keychain = KeychainOf(kind.platform, device->Folder());
    const Files::Path key = keychain.folder / keychain.keyName, aside = keychain.folder.parent_path() / "aside";
    std::filesystem::rename(key, aside);
    Files::CreateFolder(key);
    const std::map<std::string, std::string> stored = Contents(keychain.folder);

    device->Launch([&](Player& app) {
      app.WaitForTouchable("PlayButton");
      app.Step(5);
      // Without an account there is no catalogue, and the home screen gives up waiting for it, as it does offline.
      const std::vector<std::string> errors = app.TakeErrors();
      EXPECT_THAT(errors, ElementsAre(HasSubstr(Application::IsAndroid() ? "The keychain cannot be read now"
                                                                         : "GetString: Failed! key["),
                                      HasSubstr("HomeLayout")));
      EXPECT_EQ(Contents(keychain.folder), stored);
      EXPECT_EQ(registrations(), registered) << "nothing is made anew in place of what cannot be read";

      Files::DeleteFolder(key);
      std::filesystem::rename(aside, key);
      // Each keychain notices by itself.
      Enter(app);
      app.WaitForTouchable("LogoutButton");
      app.TakeErrors();
    });
    EXPECT_EQ(registrations(), registered);
  }
}

TEST_F(AccountStorage, AGarbledEditorKeychainIsSetAsideAndTheDeviceRegistersOnceAnew) {
  const std::unique_ptr<TestPhone> device = MakePhone({Platform::Editor});
  device->Launch([](Player& app) { app.WaitForTouchable("PlayButton"); });
  const KeychainPlace keychain = KeychainOf(Platform::Editor, device->Folder());
  ASSERT_TRUE(Files::Write(keychain.folder / keychain.keyName, "{\"Staging_device_token\": \"cut off"));
  const auto sent = [&] { return cloud.Requests("register_device").size() + cloud.Requests("signup_anon").size(); };
  const std::size_t before = sent();

  // What the file held is gone, so the device begins anew, once, and the garbled file stays for whoever can mend it.
  for (const int launch : {1, 2}) {
    device->Launch([&](Player& app) {
      app.WaitForTouchable("PlayButton");
      Enter(app);
      ExpectPanel(app, false);
      const std::vector<std::string> errors = app.TakeErrors();
      if (launch == 1) EXPECT_THAT(errors, ElementsAre(HasSubstr("set aside as")));
      if (launch == 2) EXPECT_THAT(errors, testing::IsEmpty());
    });
    EXPECT_EQ(sent(), before + 2) << "launch " << launch;
  }
  EXPECT_THAT(*Files::List(keychain.folder),
              ElementsAre("SharedKeychain.json", HasSubstr("SharedKeychain.json.unreadable-")));
}

TEST_F(AccountStorage, WhenTheKeychainCannotBeWrittenTheWindowsSaySoAndThePanelShowsWhatItHolds) {
  for (const Phone& kind : {Phone{Platform::Android}, {Platform::IOS}, {Platform::Editor}}) {
    SCOPED_TRACE(testing::Message() << "platform " << static_cast<int>(kind.platform));
    const std::unique_ptr<TestPhone> device = MakePhone(kind);
    const Files::Path entries = KeychainOf(kind.platform, device->Folder()).entries;
    const std::string email = EmailFor(kind);
    device->Launch([&](Player& app) {
      Enter(app);
      AwaitAccount(app);
      // The service takes the sign-up all the same, so that the next try is a sign-in.
      for (const std::string window : {"SignUp", "SignIn"}) {
        const ReadOnlyFolder readOnly(entries);
        app.Tap(window + "Button");
        app.WaitFor("Email");
        Fill(app, "Email", email);
        Fill(app, "Password", kPassword);
        EXPECT_EQ(TakeFailure(app, "Submit"), "Unknown Error") << window;
        EXPECT_TRUE(app.Find(window)) << window << " stays open";
        app.Tap(window + "/Close");
        ExpectPanel(app, false);
      }
      app.Tap("SignInButton");
      SubmitAccount(app, email, kPassword);
      ExpectPanel(app, true);

      {
        const ReadOnlyFolder readOnly(entries);
        EXPECT_EQ(TakeFailure(app, "LogoutButton"), "Unknown Error");
        ExpectPanel(app, true);
      }
      app.Tap("LogoutButton");
      ExpectPanel(app, false);
    });
  }
}

}  // namespace
}  // namespace zumi
