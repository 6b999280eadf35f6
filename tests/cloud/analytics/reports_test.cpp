#include <regex>

#include <fmt/format.h>

#include "cloud/analytics/analytics_test.h"
#include "cloud/analytics/library_events.h"
#include "driver/baker.h"
#include "platform/device/application.h"
#include "platform/scene/template.h"
#include "service/database.h"
#include "shell/empty_stage.h"
#include "shell/utils/timers.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

using namespace testing;
using ReportsTest = AnalyticsTest;

TEST(Analytics, APlayedSessionReachesTheServiceEventByEvent) {
  TestPhone phone;
  const std::int64_t began = phone.unixMilliseconds;
  const std::string device = phone.Launch([](Player& app) {
    Baker baker(app);
    app.Tap("PlayButton");
    baker.PlaySession(GameTheme::Flamingo, {});
    app.Step(1);
    app.Back();
    app.Tap("MoreGamesButton");
    app.Tap("RegularFeaturedSection/CallToAction");
    app.Tap("CallToAction");
    AnswerMathGate(app);
    app.Tap("Close");
    app.Tap("BackButton");
    app.Tap("PlayButton");
    app.WaitForScene("SelectTheme");
    app.Step(1);
    app.Back();
    app.WaitForScene("Home");
    app.Settle();
    return fmt::format(R"("{}","{}","2","GUID","0","en","US","{}")", Application::DeviceModel(),
                       Application::OperatingSystem(), Utils::GetLocalTimeZoneDSTOffset());
  });

  const std::pair<int, std::string> expected[] = {
      {19, ""},
      {1, device},
      {3, R"("1","48")"},
      {7, R"("0","Home")"},
      {7, R"("1","SelectTheme")"},
      {7, R"("2","GamePlay")"},
      {7, R"("3","NewSnapshot")"},
      {28, R"("1")"},
      {27, R"("3","0","1")"},
      {7, R"("1","SelectTheme")"},
      {7, R"("0","Home")"},
      {7, R"("5","Library")"},
      {25, R"("1","103","0","-1","-1","-1","Regular","FeaturedGame")"},
      {25, R"("2")"},
      {9, R"("Math")"},
      {12, R"("Math")"},
      {25, R"("3")"},
      {7, R"("0","Home")"},
      {7, R"("1","SelectTheme")"},
      {7, R"("0","Home")"},
  };
  service::Database service(phone.Folder() / "cloud/cloud.sqlite");
  const auto stored = service.All("SELECT json, timestamp FROM events ORDER BY rowid");
  EXPECT_EQ(stored.size(), std::size(expected));
  std::int64_t last = began;
  for (std::size_t i = 0; i < std::min(stored.size(), std::size(expected)); ++i) {
    const auto& [type, data] = expected[i];
    const std::int64_t time = stored[i].Integer(1);
    EXPECT_EQ(std::regex_replace(stored[i].Text(0), std::regex("GUID_[-0-9a-f]{36}"), "GUID"),
              fmt::format(R"({{"structureVersion":4,"gameId":101,"zumicoreVersion":48,"buildNumber":1,)"
                          R"("id":{},"type":{},"timestamp":{}{}}})",
                          i + 1, type, time, data.empty() ? "" : ",\"data\":[" + data + "]"));
    EXPECT_THAT(time, AllOf(Ge(std::exchange(last, time)), Le(phone.unixMilliseconds)));
  }
}

TEST_F(ReportsTest, TheGatesReportEachOutcome) {
  Launch([](Player& app) {
    Load(app, "Blank");
    const auto open = [&](bool useDate) {
      WindowManager::instance->OpenPerentalControlWithAction(app, {}, {}, useDate);
      app.Step(0.6);
    };
    const auto tap = [&](const std::vector<std::string>& buttons) {
      for (const std::string& button : buttons) app.Tap(button);
      app.Step(0.6);
    };
    const auto gate = [](const char* type, const Events& outcomes) {
      Events events;
      for (const std::string& outcome : outcomes)
        events.push_back(fmt::format("ParentalGate{} [\"{}\"]", outcome, type));
      return events;
    };

    open(true);
    tap({"Key0", "Key1", "Key2", "Key3"});
    tap({"Key1", "Key9", "Key8", "Key4"});
    open(true);
    tap({"Close"});
    EXPECT_EQ(TakeEvents(), gate("Date", {"Opened", "Failed", "Succeeded", "Opened", "Closed"}));

    open(false);
    AnswerMathGate(app, false);
    open(false);
    tap({"Close"});
    EXPECT_EQ(TakeEvents(), gate("Math", {"Opened", "Failed", "Closed", "Opened", "Closed"}));
  });
}

TEST_F(ReportsTest, RatingReportsTheTapAndTheChoice) {
  Launch([](Player& app) {
    Instantiate("ZumiCore/Prefabs/RateUsButton", Build("Canvas: {}"));
    for (const auto& [choice, data] : {std::pair("Close", R"(["3",null])"), {"Face2", R"(["2","2"])"}}) {
      app.Tap("RateUsButton");
      AnswerMathGate(app);
      app.Step(0.6);
      app.Tap(choice);
      app.Step(0.6);
      EXPECT_THAT(TakeEvents(), ElementsAre(R"(RateUs ["1",null])", _, _, std::string("RateUs ") + data));
    }
  });
}

TEST_F(ReportsTest, APageSaysWhereInTheCatalogueItWasOpenedFrom) {
  Launch([](Player&) {
    const auto open = [](int gameId, int sectionId) {
      LibraryAnalyticsHelper::AddGamePageOpenEventToAnalytics({.id = gameId}, sectionId, true);
    };
    open(102, 7);
    open(102, 8);
    open(102, 99);
    EXPECT_THAT(TakeEvents(), ElementsAre(R"(Library ["1","102","1","7","2","3","Round","Section"])",
                                          R"(Library ["1","102","1","8","0","4","RoundBig","Section"])",
                                          R"(Library ["1","102","1","99","-1","-1","Regular","Section"])"));
  });
}

}  // namespace
}  // namespace zumi
