#include "cloud/analytics/activity_trackers.h"
#include "cloud/analytics/analytics_test.h"
#include "cloud/analytics/change_tracking_manager.h"
#include "desktop/simulated_phone.h"
#include "platform/core/clock.h"
#include "shell/utils/timers.h"

namespace zumi {
namespace {

using namespace testing;
using TrackersTest = AnalyticsTest;

TEST_F(TrackersTest, ADeviceIsNewOnceForAllAppsAndEachAppReportsItsOwnBuilds) {
  _serviceWantsEvents = false;
  const auto expectAtStart = [&](const std::vector<Matcher<std::string>>& events) {
    Launch([&](Player&) { EXPECT_THAT(TakeEvents(), ElementsAreArray(events)); });
  };
  expectAtStart({"GameStart", StartsWith("DeviceNew"), R"(DownloadInstall ["1","48"])"});
  _phone.settings["bundleVersionCode"] = "2";
  expectAtStart({"GameStart", R"(DownloadUpdate ["2","48"])"});
  expectAtStart({"GameStart"});
  _phone.settings["androidIdentifier"] = "vev.avudodevo.second";
  _phone.settings["gameId"] = "102";
  expectAtStart({"GameStart", R"(DownloadInstall ["2","48"])"});

  Launch([](Player& app) {
    app.Phone().SetLocale("he_IL");
    for (int i = 0; i < 2; ++i) {
      app.Pause();
      app.Resume();
    }
    const Json data{Application::OperatingSystem(), "he", "IL", Utils::GetLocalTimeZoneDSTOffset()};
    EXPECT_THAT(TakeEvents(), ElementsAre("GameStart", "GamePause", "GameResume", "DeviceModified " + JsonText(data),
                                          "GamePause", "GameResume"));
    ChangeTrackingManager::DeleteAllData();
    app.Settle();
  });
  expectAtStart({"GameStart", StartsWith("DeviceModified"), StartsWith("DownloadInstall")});
}

TEST_F(TrackersTest, AMinuteWithoutAPressIsIdleEvenWithAFingerDown) {
  Launch([](Player& app) {
    app.Step(30);
    app.Down({500, 500});
    app.Step(59.9);
    app.Move({600, 600});
    EXPECT_THAT(TakeEvents(), IsEmpty());
    app.Step(1);
    app.Settle();
    app.Up();
    app.TapAt({500, 500});
    app.Settle();
  });
  EXPECT_THAT(TakeBatches(), ElementsAre(_, Events{"IdleStarted"}, Events{"IdleEnded"}));
}

TEST_F(TrackersTest, ARunThatOutlastedItsEventsIsReportedByTheNext) {
  const auto linger = [](Player& app) {
    // Going idle, after a minute, sends the last batch.
    app.Step(60 + 175);
    EXPECT_FALSE(AnalyticsAliveTracker::GetLastAliveSaveTime());
    app.Step(10);
  };
  Launch(linger);
  TakeBatches();
  const std::int64_t killed = _phone.unixMilliseconds;
  Launch([&](Player&) { EXPECT_NEAR(AnalyticsAliveTracker::GetLastAliveSaveTime()->timestamp, killed - 5000, 5000); });
  Launch();
  EXPECT_THAT(TakeBatches(), ElementsAre(ElementsAre(MatchesRegex(R"(Alive \["101","[0-9]{13}"\])"), "GameStart"),
                                         Events{"GameStart"}));
}

TEST_F(TrackersTest, AnotherKindOfPlaceIsReportedAndOnlyAReplacingSceneSendsABatch) {
  _phone.settings["sceneMap"] = "{items: [{sceneName: GamePlay, gameSceneNames: [FirstScreen, SecondScreen]}]}";
  Launch([](Player& app) {
    const AnalyticsManager& analytics = *AnalyticsManager::Instance;
    Load(app, "CompanySplash");
    for (const char* scene : {"FirstScreen", "SecondScreen", "Blank"}) Load(app, scene);
    EXPECT_EQ(analytics.PreviousSceneName, SceneName::CompanySplash);
    EXPECT_EQ(analytics.CurrentSceneName(), SceneName::GamePlay);
    Load(app, "ForParents");
    Load(app, "FirstScreen", LoadSceneMode::Additive);
    EXPECT_EQ(analytics.PreviousSceneName, SceneName::ForParents);
    EXPECT_THAT(app.Phone().CrashMetadata(), Contains(Pair("SceneName", "ForParents")));
    EXPECT_THAT(TakeEvents(), ElementsAre(R"(SceneOpen ["2","FirstScreen"])"));
  });
  EXPECT_THAT(TakeBatches(),
              ElementsAre(_, Events{R"(SceneOpen ["2","FirstScreen"])"}, Events{R"(SceneOpen ["6","ForParents"])"}));
}

}  // namespace
}  // namespace zumi
