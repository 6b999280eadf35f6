/*
 * Drives the shell's helper functions inside a running engine and compares results, callbacks and
 * logged errors with exact expectations. Tests without special needs pass a body to RunEngine;
 * those that need options or settings fill in a TestPhone before launching it. The Player given to
 * a body moves time on and hands over the errors logged since they were last taken, so each check
 * sees just its own. Callbacks append words to a local string, which turns their order and number
 * into one comparison.
 */
#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/device/screen.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "shell/settings/game_settings.h"
#include "shell/utils/downloads.h"
#include "shell/utils/json_values.h"
#include "shell/utils/layout.h"
#include "shell/utils/loading.h"
#include "shell/utils/preferences.h"
#include "shell/utils/random.h"
#include "shell/utils/screen.h"
#include "shell/utils/store_links.h"
#include "shell/utils/text.h"
#include "shell/utils/timers.h"
#include "support/harness.h"
#include "support/loopback_server.h"

namespace zumi {
namespace {

using namespace Utils;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

TEST(Utils, AScreenOnAThresholdBelongsToTheMoreExtremeClass) {
  using enum ScreenType;
  // Sizes lie on both sides of a limit: 1280 by 800 is exactly 1.6 and already Wide, while 1279 by
  // 800 is still a tablet. The next limit is a ratio of 2.
  const std::pair<Vec2i, ScreenType> screens[] = {
      {{1024, 768}, LandscapeTablet},
      {{1279, 800}, LandscapeTablet},
      {{1280, 800}, Wide},
      {{2159, 1080}, Wide},
      {{2160, 1080}, VeryWide},
      {{1000, 1000}, PortraitTablet},
      {{801, 1280}, PortraitTablet},
      {{800, 1280}, Tall},
      {{1080, 2159}, Tall},
      {{1080, 2160}, VeryTall},
  };
  RunEngine([&](Player&) {
    for (const auto& [size, type] : screens) {
      Screen::Configure(size, 320);
      EXPECT_EQ(GetScreenType(), type) << size.x << 'x' << size.y;
      EXPECT_EQ(Utils::IsLandscape(), zumi::IsLandscape(type));
      // The square 1000 by 1000 is classed as PortraitTablet, yet the helper must not call it
      // portrait, so the sides are compared as well.
      EXPECT_EQ(Utils::IsPortrait(), zumi::IsPortrait(type) && size.x != size.y);
    }
  });
}

TEST(Utils, TimersRunOnceLaterAndEndWithTheirHost) {
  RunEngine([](Player& app) {
    const Ref<Component> host = Node::Create("Host")->AddComponent<Component>();
    std::string story;
    SetTimer(host, 0, [&] { story += "zero "; });
    SetTimer(host, 0.5f, [&] { story += "half "; });
    SetTimer(host, 0.5f, [&] { story += "stopped "; }).Stop();
    // Due at 1 second, but the host is destroyed a little after 0.9, so this word must never
    // appear.
    SetTimer(host, 1, [&] { story += "orphan "; });
    // The inner call is made during the next frame and runs at the end of that same frame, so a
    // single Frame yields both zero and drawn.
    ExecuteNextFrame(host, [&] { ExecuteAfterEndOfFrame(host, [&] { story += "drawn "; }); });
    EXPECT_EQ(story, "");
    app.Frame();
    EXPECT_EQ(story, "zero drawn ");
    app.Step(0.9);
    host->GetNode().Destroy();
    app.Step(1);
    EXPECT_EQ(story, "zero drawn half ");
  });
}

TEST(Utils, AConditionIsPolledUntilItHoldsOrTheIntervalsAddUp) {
  struct Case {
    float interval, limit;
    int holdsAtTest;
    std::string story;
  };
  // Thirty tenths of a second, added up in single precision, fall just short of 3.
  const std::string thirtyOneTests(31, '?');
  // With an interval of 0.5 and a limit of 3, tests fall at 0, 0.5, 1, 1.5, 2 and 2.5: a sixth
  // success is in time, a seventh too late. A limit of 0 means no limit. An interval of 0.05 is
  // raised to 0.1, so a limit of 0.2 leaves two tests, not four.
  const Case cases[] = {
      {0.5f, 3, 1, "?done"},
      {0.5f, 3, 6, "??????done"},
      {0.5f, 3, 7, "??????late"},
      {0.1f, 0.1f, 2, "?late"},
      {0.5f, 0, 8, "????????done"},
      {0.05f, 0.2f, 9, "??late"},
      {0.1f, 3, 31, thirtyOneTests + "done"},
      {0.1f, 3, 32, thirtyOneTests + "late"},
  };
  RunEngine([&](Player& app) {
    const Ref<Component> host = Node::Create("Host")->AddComponent<Component>();
    for (const Case& one : cases) {
      std::string story;
      // Each test adds one question mark, so the story's length is the number of tests made. The
      // story lives for one round, so polling has to end within the 4 seconds stepped below.
      ExecuteOnCondition(
          host, [&] { return std::ssize(story += '?') >= one.holdsAtTest; }, [&] { story += "done"; }, one.interval,
          one.limit, [&] { story += "late"; });
      // The first test is made inside the call itself, before any frame.
      EXPECT_EQ(story, one.holdsAtTest == 1 ? one.story : "?");
      app.Step(4);
      EXPECT_EQ(story, one.story);
    }
    EXPECT_THAT(app.TakeErrors(), ElementsAre("checkInterval can't be below 0.1f!"));
  });
}

TEST(Utils, TimeZonesAreWrittenAsAnalyticsExpects) {
  RunEngine([](Player&) {
    // POSIX offsets are added to local time to get UTC, so EAST-5:30 lies ahead of UTC and gives
    // +05:30. With an hour of zero the text has no sign, as in 00:30.
    for (const auto& [zone, offset] :
         {std::pair{"UTC0", "00:00"}, {"EAST-5:30", "+05:30"}, {"WEST3:30", "-03:30"}, {"NEAR-0:30", "00:30"}}) {
      setenv("TZ", zone, true);
      tzset();
      EXPECT_EQ(GetLocalTimeZoneDSTOffset(), offset);
    }
  });
}

TEST(Utils, TextsAndStoredValues) {
  TestPhone phone;
  phone.options.firstScene = "";
  phone.options.platform = Platform::Editor;
  phone.Launch([](Player& app) {
    EXPECT_EQ(CalculateMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(CalculateMD5Hash("café"), CalculateMD5Hash("caf?"));
    // The line break is skipped. The first group decodes to caf and the second to the byte FF,
    // which is not valid UTF-8 and becomes the replacement character.
    EXPECT_EQ(ConvertBase64StringToString("Y2Fm\n/w=="), "caf\uFFFD");
    EXPECT_EQ(ConvertBase64StringToString("not*"), "");
    EXPECT_THAT(app.TakeErrors(), SizeIs(1));
    EXPECT_EQ(ConvertCamelCaseToUnderscoreCase("GrossMotorABC"), "gross_motor_a_b_c");
    EXPECT_EQ(TryGetEnumFromString<ScreenType>("veryWIDE"), ScreenType::VeryWide);
    EXPECT_EQ(TryGetEnumFromString<ScreenType>("4"), ScreenType::Tall);
    EXPECT_EQ(TryGetEnumFromString<ScreenType>("Round"), std::nullopt);

    std::string letters = "abcd";
    // The picker returns 0 each time. Swapping every place from the last down to the second with
    // place 0 leads from abcd over dbca and cbda to bcda.
    ShuffleIList(letters, [](int) { return 0; });
    EXPECT_EQ(letters, "bcda");

    SetLongPreference("long", -5'000'000'000);
    Preferences::SetString("broken", "12x");
    EXPECT_EQ(GetLongPreference("long", 1), -5'000'000'000);
    // Trailing characters spoil the whole number: the default 1 comes back, not 12.
    EXPECT_EQ(GetLongPreference("broken", 1), 1);
    Preferences::SetString("ZumiCore_Editor_ZumiCloudEnv", "Dev");
    EXPECT_EQ(GetKeyForEnvironment("email"), "Dev_email");
  });
}

TEST(Utils, JsonThatDoesNotFitIsLoggedAndGivesAnEmptyValue) {
  RunEngine([](Player& app) {
    const Json json =
        ParseJson(R"({"a": {"text": " 12", "whole": 5.0, "huge": 4294967296, "none": null}, "yes": true})");
    // 4294967296 is 2 to the 32nd and does not fit an int; null counts as 0 without a message. A
    // missing last key and a missing key on the way are reported differently.
    const std::tuple<std::vector<std::string>, int, std::string> lookups[] = {
        {{"a", "text"}, 12, ""},
        {{"a", "whole"}, 5, ""},
        {{"a", "none"}, 0, ""},
        {{"a", "huge"}, 0, "Cant parse to int stringValue[4294967296]"},
        {{"yes"}, 0, "Cant parse to int stringValue[True]"},
        {{"a", "c"}, 0, "No value found for key[c]"},
        {{"x", "b"}, 0, "No key found! key[x]"},
        {{"yes", "b"}, 0, "object is not Dictionary<string, object>! key[yes]"},
    };
    for (const auto& [keys, value, error] : lookups) {
      EXPECT_EQ(GetValueFromJsonDictionary<int>(json, keys), value);
      EXPECT_EQ(Text::Join(app.TakeErrors(), "\n"), error);
    }
    EXPECT_THAT(GetListFromString<int>(R"([1, "2", 2.5])"), ElementsAre(1, 2, 0));
    EXPECT_THAT(GetListFromString<int>("{}"), IsEmpty());
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("[2.5]"), HasSubstr("not an of List")));

    const auto stored = [] { return TryLoadSerializableClassFromPreferences<BackSceneLoadConfig>("record"); };
    EXPECT_FALSE(stored());
    Preferences::SetString("record", R"({"backScene": "Home", "extra": 1})");
    EXPECT_EQ(stored().value().backScene, "Home");
    EXPECT_THAT(app.TakeErrors(), IsEmpty());
    Preferences::SetString("record", "{broken");
    EXPECT_FALSE(stored());
    EXPECT_THAT(app.TakeErrors(), SizeIs(2));
  });
}

TEST(Utils, ADownloadCallsBackOnlyWithWhatDecodesAndOnlyWhileItsHostLives) {
  RunEngine([](Player& app) {
    LoopbackServer server;
    server.Serve("/picture", {.body = Pixels::Filled({3, 2}, Color::White()).EncodePng()});
    server.Serve("/sound", {.body = *Files::Read(*Resources::Find("Media/tone", ".mp3"))});
    const Ref<Component> host = Node::Create("Host")->AddComponent<Component>();
    std::string story;
    const auto picture = [&](const char* path) {
      return host->Start(DownloadTexture(server.Url(path), [&](TexturePtr) { story += "picture "; }));
    };
    const auto sound = [&](const char* path) {
      return host->Start(DownloadAudioClip(
          server.Url(path), [&](AudioClipPtr, const std::string&) { story += "sound "; }, [&] { story += "failed "; }));
    };
    const auto finish = [&](RoutineHandle download) { app.WaitUntil([&] { return !download.IsRunning(); }); };

    // Every path is fetched as both kinds. The first gives picture and failed, the second only
    // sound, the missing one only failed, because a failing picture has no callback to report it.
    // Four of the six downloads fail, hence four errors.
    for (const char* path : {"/picture", "/sound", "/missing"}) {
      finish(picture(path));
      finish(sound(path));
    }
    picture("/picture").Stop();
    app.Settle();
    EXPECT_EQ(story, "picture failed sound failed ");
    EXPECT_THAT(app.TakeErrors(), SizeIs(4));
  });
}

TEST(Utils, AStoreLinkFallsBackToTheWebPageOfThisBuildsStore) {
  const std::tuple<const char*, const char*, const char*> stores[] = {
      {"GooglePlay", "market://details?id=a.b%26c", "/store/apps/details?id=a.b%26c"},
      {"AmazonAppStore", "amzn://apps/android?p=a.b%26c", "/gp/mas/dl/android?p=a.b%26c"},
      {"HUAWEIAppGallery", "appmarket://details?id=a.b%26c", "/marketshare/app/C77"},
  };
  for (const auto& store : stores) {
    TestPhone phone;
    phone.options.firstScene = "";
    phone.settings["androidStore"] = std::get<0>(store);
    phone.Launch([&](Player& app) {
      // The ampersand in the package name must arrive as %26, or it would begin a new query
      // parameter.
      const AndroidStoreUrl link = GetAndroidStoreUrl(1, "a.b&c", "77");
      EXPECT_EQ(link.url, std::get<1>(store));
      bool gaveUp = false;
      OpenSpecialUrlAndroid(link.url, link.package, link.urlFallback, [&] { gaveUp = true; });
      EXPECT_THAT(app.TakeOpened(), ElementsAre(testing::EndsWith(std::get<2>(store))));
      EXPECT_FALSE(gaveUp);
      OpenSpecialUrlAndroid(link.url, link.package, "", [&] { gaveUp = true; });
      EXPECT_TRUE(gaveUp);
    });
  }
}

TEST(Utils, LayoutHelpers) {
  RunEngine([](Player&) {
    const Ref<Node> title = Build("{rect: {size: [900, 50]}, Label: {text: Sprinkles and cherries, size: 40}}");
    Label& label = *title->GetComponent<Label>();
    EXPECT_EQ(FitRectTransfromWidthToText(*title, label, 20, 250, true), 0);
    title->SetSizeDelta({200, 50});
    EXPECT_EQ(FitRectTransfromWidthToText(*title, label, 20, 250, true), 50);
    EXPECT_THAT(label.PreferredWidth(), testing::AllOf(testing::Gt(200), testing::Le(250)));

    const Ref<Node> list = Build(R"(
      ScrollView: {content: "@Content", horizontal: true}
      children: [{name: Content, rect: {size: [500, 100]}, children: [{rect: {at: [100, 0]}}, {rect: {at: [240, 0]}}]}])");
    const ScrollView& view = *list->GetComponent<ScrollView>();
    // Seen from the left edge, the child at 100 stands at 250 + 100 = 350. For a view 100 wide,
    // (350 - 50) / (500 - 100) gives 0.75; the child at 240 gives 440 / 400 and is clamped to 1.
    EXPECT_EQ(GetScrollRectCenteredNormalizedPosition(view, *view.Content()->Child(0)), Vec2(0.75, 0));
    EXPECT_EQ(GetScrollRectCenteredNormalizedPosition(view, *view.Content()->Child(1)), Vec2(1, 0));
    EXPECT_EQ(FitUIContentToScreen(*list, *view.Content(), {}, true, true), 5);
    EXPECT_EQ(FitUIContentToScreen(*view.Content(), *list, {}, true, false), 1);
  });
}

}  // namespace
}  // namespace zumi
