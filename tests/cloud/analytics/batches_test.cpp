/*
 * Checks which client_event batches reach the service, in what order and with which events, across
 * launches, failures, pauses and refusals. Events made in a launch wait until they are sent, and
 * the tests load a scene to have the next batch go out. Some tests first launch once and call
 * TakeBatches, so that the first run's events do not mix with those under test.
 */
#include "cloud/account/user.h"
#include "cloud/analytics/analytics_files.h"
#include "cloud/analytics/analytics_log.h"
#include "cloud/analytics/analytics_test.h"
#include "cloud/analytics/event_data_factory.h"
#include "platform/core/log.h"
#include "service/database.h"

namespace zumi {
namespace {

using namespace testing;
using BatchesTest = AnalyticsTest;

void Report(int count) {
  for (int i = 0; i < count; ++i) EventDataFactory::CreateGameEvent({});
}

TEST_F(BatchesTest, EventsMadeOfflineSurviveAKillAndArriveAfterTheNextLaunch) {
  Launch();
  TakeBatches();
  _phone.settings["cloudHost"] = "http://127.0.0.1:1";
  Launch([](Player& app) {
    EventDataFactory::CreateUserInteraction({"sprinkles", std::nullopt});
    app.TakeErrors();
    // A kill leaves no orderly quit in which to save, so the events must be in files already. They
    // form the next launch's first batch, ahead of its own GameStart.
    TestPhone::Kill(app);
  });
  _phone.settings = _cloud.Settings();
  Launch([](Player& app) { Load(app, "Blank"); });
  EXPECT_THAT(TakeBatches(),
              ElementsAre(Events{"GameStart", R"(UserInteraction ["sprinkles",null])"}, Events{"GameStart"}));
}

TEST_F(BatchesTest, AfterAFailureOnlyAPauseSendsMoreThanOneEventUntilABatchIsAccepted) {
  _cloud.Script("client_event", [this, seen = std::make_shared<std::atomic<int>>()](const TestCloud::Request& request) {
    // The first request fails, the second is refused and the rest reach the real service. The
    // counter sits behind a shared pointer because an atomic cannot be copied along with the
    // handler.
    const int number = ++*seen;
    if (number == 1) return TestCloud::Response{.status = 500};
    return number == 2 ? TestCloud::Refusal("Busy") : _cloud.Real(request);
  });
  Launch([](Player& app) {
    Load(app, "Blank");
    Report(100);
    app.Pause();
    app.Resume();
    app.Settle();
    for (int i = 0; i < 4; ++i) Load(app, "Blank");
    EXPECT_THAT(app.TakeErrors(), Contains(HasSubstr("op=client_event")));
  });
  // The pause's batch arrived, but its reply came after the resume: it neither counts as a success nor deletes events.
  EXPECT_THAT(TakeBatches(), ElementsAre(SizeIs(3), SizeIs(1), SizeIs(100), Events{"GameStart"}, SizeIs(100),
                                         ElementsAre(_, _, "GamePause"), Events{"GameResume"}));
  service::Database stored(_cloud.DataFolder() / "cloud.sqlite");
  // 3 events from the launch, 100 reported, a pause and a resume make 105. The batches that
  // reached the service held 100 + 1 + 100 + 3 + 1 = 205, so 100 arrivals were repeats.
  EXPECT_EQ(stored.First("SELECT count(*) FROM events")->Integer(0), 105) << "each of them once";
}

TEST_F(BatchesTest, BadVersionEndsAnalyticsForTheRunAndKeepsOnlyARefusedBatch) {
  Launch();
  TakeBatches();
  for (const bool isAccepted : {true, false}) {
    _cloud.Script("client_event",
                  isAccepted ? TestCloud::Ok({{"message", "BAD_VERSION"}}) : TestCloud::Refusal("BAD_VERSION"));
    Launch([](Player& app) {
      Report(1);
      Load(app, "Blank");
    });
    EXPECT_THAT(TakeBatches(), ElementsAre(Events{"GameStart"}));

    _cloud.Script("client_event", TestCloud::Ok());
    Launch([](Player& app) { Load(app, "Blank"); });
    // An accepted batch is deleted, which leaves this run's own GameStart; a refused one is kept
    // and sent too, which makes two. The event reported after BAD_VERSION is in neither.
    EXPECT_EQ(TakeBatches(), std::vector(isAccepted ? 1 : 2, Events{"GameStart"}));
  }
}

TEST_F(BatchesTest, NothingLeavesUnlessBothTheSettingsAndTheServiceWantIt) {
  const auto play = [](Player& app) {
    Load(app, "Blank");
    app.Pause();
    app.Resume();
    app.Settle();
  };
  _serviceWantsEvents = false;
  Launch(play);
  EXPECT_THAT(TakeBatches(), IsEmpty());

  _serviceWantsEvents = true;
  _phone.settings["useAnalytics"] = "false";
  Launch([&](Player& app) {
    play(app);
    EXPECT_THAT(TakeEvents(), SizeIs(5)) << "those of the first run";
    // The first run used numbers 1 to 5 and this one 6 to 8, for its start, pause and resume.
    EXPECT_EQ(AnalyticsManager::Instance->QueueManager().GetNextEventID(), 9) << "dropped events take numbers too";
  });
  EXPECT_THAT(TakeBatches(), IsEmpty());
}

TEST_F(BatchesTest, DamagedFilesDoNotJamTheQueue) {
  Launch([](Player&) {
    const std::string folder =
        "ZumiCore_Analytics_1/Items/" + AnalyticsManager::Instance->QueueManager().GetConfigGuid();
    int number = 0;
    for (const char* text : {"", "null", "[1]", "{\"id"})
      AnalyticsFiles::Save(fmt::format("{}/57_{}", folder, ++number), text);
  });
  TakeBatches();
  Launch([](Player& app) {
    EXPECT_THAT(app.TakeErrors(), ElementsAre(StartsWith("stringData is null or empty"), StartsWith("result is null!"),
                                              StartsWith("result type is wrong!"), StartsWith("Failed to create")));
    Load(app, "Blank");
  });
  // Each unreadable file is still sent, as "None", and so leaves the queue instead of blocking
  // what follows.
  EXPECT_THAT(TakeBatches(), ElementsAre(Events(4, "None"), Events{"GameStart"}));
}

TEST_F(BatchesTest, TheEditorsLogShowsABatchWithoutTheAccountsTokens) {
  _phone.options.platform = Platform::Editor;
  Launch([](Player& app) {
    std::string log;
    Log::SetListener([&](Log::Level, std::string_view line) { log += line; });
    Preferences::SetInt(EDITOR_LOG_ANALYTICS_EVENTS_KEY, 1);
    Report(1);
    Load(app, "Blank");
    Log::SetListener(nullptr);
    // Finding the batch shows that something was logged, so the search for tokens below cannot
    // pass on an empty log.
    EXPECT_THAT(log,
                HasSubstr("Analytics: Sending client_event batchCount[1]\n{\"client_event_data\":{\"configGuid\""));
    EXPECT_THAT(log, Not(AnyOf(HasSubstr(User::GetUserToken()), HasSubstr(User::GetDeviceToken()))));
  });
}

}  // namespace
}  // namespace zumi
