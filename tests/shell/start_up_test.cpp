/*
 * Covers the way from the first scene to a running app: the launch count, the managers and their
 * order, the first picture shown and the settings read from a file. Some tests run whole launches
 * on a TestPhone, while those about reading settings parse short YAML texts through ReadWith.
 * Managers live among the kept scene's roots, which outlast a change of scene and can be counted
 * and listed there. PresentedFrames takes the display's place for the test of the first picture.
 */
#include "localisation/localization_manager.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/engine.h"
#include "platform/media/font.h"
#include "platform/media/renderer.h"
#include "platform/ui/label.h"
#include "shell/boot/loader.h"
#include "shell/settings/settings_manager.h"
#include "shell/sound/background_music.h"
#include "shell/sound/sound_manager.h"
#include "storage/app_lifecycle_listener.h"
#include "support/harness.h"

namespace zumi {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::ThrowsMessage;

TEST(StartUp, CountsEachLaunchOpensTheSecondSceneAndMakesNoManagerTwice) {
  TestPhone phone;
  // The same phone is used twice, so the count has to be stored between launches.
  for (const int launch : {1, 2}) {
    phone.Launch([&](Player& app) {
      // Replaces the scene that normally comes second, so the boot scene has to follow the build
      // order and not a fixed name.
      Scenes::SetBuildOrder({"Start", "Blank"});
      app.WaitForScene("Blank");
      EXPECT_EQ(Preferences::GetInt("zumicore_app_launch"), launch);

      const std::size_t managers = Scenes::Kept().Roots().size();
      // Loads the scene of the managers once more. The kept roots must not grow, and the loader
      // there must not count another launch.
      Scenes::Load("Managers");
      app.Frame();
      EXPECT_EQ(Scenes::Kept().Roots().size(), managers);
      EXPECT_EQ(Scenes::Active()->Roots().size(), 1u);
      app.Step(0.1);
      EXPECT_EQ(Preferences::GetInt("zumicore_app_launch"), launch) << "a loader outside the boot scene";
    });
  }
}

TEST(StartUp, CreatesTheManagersOfItsPlatformInTheOrderTheyRelyOn) {
  const std::pair<Platform, std::string> kBridges[] = {
      {Platform::Android, "AndroidVedoDezuzOnDeviceGetter AndroidFileManager AndroidKeycainManager "},
      {Platform::IOS, "NativeEventsReceiver "},
      {Platform::Editor, ""}};
  for (const auto& [platform, bridges] : kBridges) {
    TestPhone phone;
    phone.options.platform = platform;
    phone.options.firstScene = "Managers";
    const std::string created = phone.Launch([](Player&) {
      std::string names;
      // Joins the names in creation order, so the comparison finds a missing, extra or displaced
      // manager alike.
      for (const auto& root : Scenes::Kept().Roots()) names += root->Name() + " ";
      return names;
    });
    // The bridges to the platform come after the FileManager and before the cloud; the editor has
    // none, and the rest of the order is the same everywhere.
    EXPECT_EQ(created, "SettingsManager FileManager " + bridges +
                           "ZumiCloudManager AnalyticsManager RemoteTexturesManager LibraryDataManager "
                           "AppLifecycleListener BackgroundMusic LocalizationManager ScreenLoader SoundManager "
                           "WindowManager CreativeManager EndSessionDataManager DeepLinkManager GameUpdateManager ");
  }
}

TEST(StartUp, AGameCanTakeOverAndHearsOfPausesOnceItHasLeftTheBootScene) {
  TestPhone phone;
  phone.Launch([](Player& app) {
    std::string story;
    // Setting the flag through the reference tells the loader to leave the next scene to the game,
    // so Start is still active in the first round.
    Loader::OverrideLoadCompanySplash.Subscribe(&app, [](bool& isTakenOver) { isTakenOver = true; });
    AppLifecycleListener::OnGamePauseAction.Subscribe(&app, [&] { story += "pause "; });
    AppLifecycleListener::OnGameResumeAction.Subscribe(&app, [&] { story += "resume "; });
    for (const char* scene : {"Start", "Blank"}) {
      app.Step(0.1);
      EXPECT_THAT(app.SceneNames(), ElementsAre(scene));
      app.Pause();
      app.Resume();
      Scenes::Load("Blank");
    }
    // Only the round in Blank is announced, although the counter below has gone up at each pause
    // and each resume: 2 * 2 = 4.
    EXPECT_EQ(story, "pause resume ");
    EXPECT_EQ(AppLifecycleListener::ApplicationPauseCounter(), 4);
  });
}

/// Stands for the window: notes the scene and the number of batches of each frame presented.
class PresentedFrames final : public Renderer {
 public:
  struct Frame {
    std::string scene;
    std::size_t batches;
  };

  // Keeps just the scene's name and the number of batches, so nothing of the draw list is needed
  // after the call.
  void Present(const DrawList& list) override { frames.push_back({Scenes::Active()->Name(), list.Batches().size()}); }
  float PixelScale() const override { return 1; }
  // Scales a fraction of the window to screen units: (0.5, 0.5) on a screen of 1080 by 1920
  // becomes (540, 960).
  Vec2 WorldPoint(Vec2 windowFraction) const override { return windowFraction * Vec2(Screen::Size()); }
  TexturePtr Capture(const DrawList&) override { throw std::logic_error("not a screen capture"); }

  std::vector<Frame> frames;
};

TEST(StartUp, ShowsTheSplashAsItsFirstPictureAndAnEmptySceneAfterIt) {
  TestPhone phone;
  phone.Launch([](Player& app) {
    PresentedFrames window;
    Engine::SetDisplay(&window);
    app.WaitUntil([&] { return !window.frames.empty(); }, "a picture");
    // The display was set while the boot scene could still be active, so a first entry from the
    // splash means that no empty picture was presented before it.
    EXPECT_EQ(window.frames.front().scene, "CompanySplash") << "the boot scene has nothing to show";
    EXPECT_GT(window.frames.front().batches, 0u);

    Scenes::Load("Blank");
    app.Step(0.1);
    EXPECT_EQ(window.frames.back().scene, "Blank");
    EXPECT_EQ(window.frames.back().batches, 0u) << "once something has shown, so does an empty scene";
    // The window is a local object, so the engine has to let go of it before it is destroyed.
    Engine::SetDisplay(nullptr);
  });
}

// The file name given here is the one that error messages quote.
AppSettings ReadWith(const std::string& yaml) { return AppSettings::Read(Data::FromYaml(yaml, "mine.yaml")); }

// The file is flat, while the settings are split into records: gameId lands in main and
// useAnalytics in extra. Fields that are not named, such as productName, keep their defaults.
TEST(Settings, AFileOverridesFieldsOfAnyRecordByName) {
  RunEngine([](Player&) {
    const AppSettings settings = ReadWith(
        "{gameId: 7, useAnalytics: false, cloudHost: 'https://cloud.example/', amazonHost: 'https://shop.example'}");
    EXPECT_EQ(settings.main.gameId, 7);
    EXPECT_EQ(settings.main.productName, "Zumi Cupcakes");
    EXPECT_FALSE(settings.extra.useAnalytics);
    EXPECT_EQ(settings.extra.sceneMap.GetSceneName("SelectTheme"), SceneName::Selection);
    // Not given in the file, so it follows cloudHost, without the trailing slash. amazonHost was
    // given and keeps its own value.
    EXPECT_EQ(settings.deployment.googlePlayHost, "https://cloud.example");
    EXPECT_EQ(settings.deployment.amazonHost, "https://shop.example");

    for (const char* line : {"gameID: 7", "gameId: seven", "androidStore: CornerShop"}) {
      EXPECT_THAT([&] { ReadWith(std::string("version: 2\n") + line); },
                  ThrowsMessage<ContentError>(HasSubstr("mine.yaml:2")));
    }
    // A list at the top has no field names to match and is refused as a whole.
    EXPECT_THROW(ReadWith("[gameId]"), ContentError);
  });
}

TEST(Settings, EveryHostAndPageIsAWebAddress) {
  RunEngine([](Player&) {
    for (const char* field : {"cloudHost", "localCloudHost", "devCloudHost", "stagingCloudHost", "googlePlayHost",
                              "amazonHost", "appGalleryHost", "privacyPage"}) {
      EXPECT_NO_THROW(ReadWith(fmt::format("{}: https://example.org/zumi", field))) << field;
      // Refused are plain text, a host without a scheme and a scheme that is not for web pages;
      // the message must quote both the field and the value.
      for (const char* wrong : {"not a url", "example.org", "ftp://example.org/zumi"}) {
        EXPECT_THAT([&] { ReadWith(fmt::format("{}: {}", field, wrong)); },
                    ThrowsMessage<ContentError>(HasSubstr(fmt::format("{} [{}] is not", field, wrong))));
      }
    }
  });
}

TEST(Settings, ANameThatAManagerHoldsAlreadyIsReportedAndEverythingElseIsHandedOver) {
  TestPhone phone;
  phone.options.firstScene = "Managers";
  phone.Launch([](Player& app) {
    // Before the settings manager's first run, as a game's own object could.
    BackgroundMusic::instance->AddAudio({{"GamePlay", {}}});
    app.Frame();
    // The clash costs only the one entry. The checks after it show that sound events, fonts and
    // the other tunes still reached their managers.
    EXPECT_THAT(app.TakeErrors(), ElementsAre(AllOf(HasSubstr("[GamePlay]"), HasSubstr("music"))));

    EXPECT_THAT(SoundManager::instance->PlayEvent("BalloonPop"), SizeIs(1));
    const Ref<Label> label = Build("Label: {}")->GetComponent<Label>();
    LocalizationManager::instance->ChangeFont(*label, FontType::Hebrew);
    EXPECT_NE(label->GetFont(), Font::House());
    // Drops the sounds of the event just played, so the list read later belongs to the change to
    // Home.
    app.TakeSounds();
    Scenes::Load("Home");
    app.WaitForScene("Home");
    EXPECT_THAT(app.TakeSounds(), Contains("Menus"));
  });
}

TEST(Settings, PlainHttpIsRefusedBeyondThisComputerExceptForADevelopmentMachine) {
  // An empty host passes as well, and plain http passes for the two names of this computer.
  for (const char* host : {"", "https://cloud.example", "http://127.0.0.1:8080", "http://localhost:8080"}) {
    EXPECT_NO_THROW(DeploymentSettings{.cloudHost = host}.CheckCloudHost(EnvType::Prod)) << host;
  }
  // The second host merely begins like the local address, so the whole host has to be compared and
  // not its start.
  for (const char* host : {"http://cloud.example", "http://127.0.0.1.example", "cloud.example", "file:///cloud"}) {
    EXPECT_THROW(DeploymentSettings{.cloudHost = host}.CheckCloudHost(EnvType::Prod), ContentError) << host;
  }
  // The environment makes the difference here: a plain http host elsewhere on the network is
  // accepted for LocalHost.
  EXPECT_NO_THROW(DeploymentSettings{.cloudHost = "http://192.168.1.5"}.CheckCloudHost(EnvType::LocalHost));
}

}  // namespace
}  // namespace zumi
