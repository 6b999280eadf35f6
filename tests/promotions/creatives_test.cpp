/*
 * Puts lists of creatives on the home screen and follows them from widget to pop-up to call to
 * action, through parental gates, failing pictures and changes of scene. Tests compare the areas
 * in use with the ids they hold, so an id serves as a creative's label. Going home withdraws the
 * creatives on show, but the rest after a pop-up, a rating request and stored turns last longer,
 * which is why some tests show the same list twice. The last tests check the choice of a game and
 * the values sent to the service.
 */
#include "promotions/creatives_test.h"

#include "platform/device/screen.h"
#include "promotions/creatives/creative_manager.h"
#include "promotions/creatives/creative_parser.h"
#include "storage/file_manager.h"
#include "support/held_workers.h"

namespace zumi {
namespace {

using namespace testing;
using Event = CreativeEventType;

const Json kAutoPop = {{"showPopupFirst", true}};

TEST_F(Creatives, AllFiveKindsTakeTheirCornersAndGoWithTheScene) {
  phone.options.platform = Platform::IOS;
  LaunchHome([](Player& app) {
    // Ten entries leave five widgets. The null and the two unknown types are skipped with an error
    // each, 6 finds its place taken by 5, and 7 gets no widget at the top right. The lower-case
    // type of 3 is accepted.
    Show({Creative("CrossPromotion", 1, "BottomRight1"), Creative("BundleCrossPromotion", 2, "BottomRight2"),
          Creative("rateus", 3, "BottomLeft1"), nullptr, Creative("PlayNext", 9, "TopLeft2"),
          Creative("Hats", 9, "TopLeft2"), Creative("LibraryScene", 4, "BottomLeft2"),
          Creative("CustomUrl", 5, "TopLeft2"), Creative("CustomUrl", 6, "TopLeft2"),
          Creative("CustomUrl", 7, "TopRight1")});
    EXPECT_THAT(app.TakeErrors(), ElementsAre("creativeDataItem is null!", "No case found for creativeType[PlayNext]",
                                              "Bad CreativeType!", EndsWith("in this area! key[(TopLeft, 2)]")));
    EXPECT_THAT(Widgets(), ElementsAre(Pair("BottomLeft1", 3), Pair("BottomLeft2", 4), Pair("BottomRight1", 1),
                                       Pair("BottomRight2", 2), Pair("TopLeft2", 5)));

    const CreativeModelPtr model = WaitForCreative(app, "TopLeft2");
    for (const char* area : {"TopLeft2", "BottomRight2", "BottomRight1", "BottomLeft2", "BottomLeft1"}) {
      const int id = WaitForCreative(app, area)->id;
      TapWidget(app, area);
      app.Step(0.3);
      EXPECT_EQ(app.TextOf("CallToAction"), std::to_string(id));
      app.Tap("Window/Close");
      app.Step(0.3);
    }
    EXPECT_FALSE(app.Find("MoreGamesButton"));
    // The events come in the order of their container, not of time: the widget was seen before its
    // pop-up opened.
    EXPECT_THAT(model->SentAnalyticsEvents(), ElementsAre(Event::PopupImpression, Event::WidgetImpression,
                                                          Event::WidgetClick, Event::PopupCloseClick));
    EXPECT_EQ(Widgets().at("TopLeft2"), 5) << "a closed pop-up gives its widget back";

    // Leaves with the pop-up still open: the change of scene must close it and mark the model as
    // no longer relevant.
    TapWidget(app, "TopLeft2");
    GoHome(app);
    EXPECT_FALSE(IsAWindowOpen());
    EXPECT_FALSE(model->isRelevant);
    EXPECT_THAT(Widgets(), IsEmpty());
  });
}

TEST_F(Creatives, PopUpOneAfterAnotherUpToTheCapAndThenRest) {
  LaunchHome([](Player& app) {
    const auto showAll = [] {
      // Four want to pop up and the cap is 3, so 4 gets no turn in the first round.
      Show({Creative("CustomUrl", 1, "BottomLeft1", kAutoPop), Creative("CustomUrl", 2, "BottomLeft2", kAutoPop),
            Creative("CrossPromotion", 3, "BottomRight2", {{"showPopupFirst", true}, {"ctaType", ""}}),
            Creative("RateUs", 4, "TopLeft2", kAutoPop)},
           3);
    };
    showAll();
    for (const int id : {1, 2}) {
      EXPECT_EQ(WaitForCreative(app, "CreativePopupGeneric")->id, id);
      // A widget appears once its pop-up has closed: none while 1 is open, one while 2 is.
      EXPECT_EQ(std::ssize(Widgets()), id - 1);
      app.Back();
      app.Step(0.3);
    }
    app.Tap("CreativeLibraryGameWindow/Close");
    app.Step(1);
    EXPECT_FALSE(IsAWindowOpen());
    EXPECT_THAT(Widgets(), ElementsAre(Pair("BottomLeft1", 1), Pair("BottomLeft2", 2), Pair("BottomRight2", 3)));

    GoHome(app);
    showAll();
    EXPECT_EQ(WaitForCreative(app, "CreativePopupRateUs")->id, 4) << "the others are resting";

    // After 61 s the rest is over, as the return of 1 further down shows. What keeps the pop-ups
    // away in between is the way the player came.
    Clock::Advance(61);
    GoHome(app, "Blank");
    GoHome(app, "ForParents");
    showAll();
    EXPECT_FALSE(IsAWindowOpen()) << "the player has come from elsewhere";

    GoHome(app);
    showAll();
    EXPECT_EQ(WaitForCreative(app, "CreativePopupGeneric")->id, 1);
    app.Tap("CallToAction");
    PassDateGate(app);
    app.Step(1);
    EXPECT_FALSE(IsAWindowOpen()) << "a call to action ends the series";
    EXPECT_THAT(Widgets(), IsEmpty());
  });
}

TEST_F(Creatives, EachCallToActionRunsBehindItsGate) {
  enum class Gate { None, Math, Date };
  struct Case {
    std::string type;
    Json changes;
    Gate gate;
    std::string opened;
  };
  const Json page = {{"ctaType", "LibraryGamePage"}, {"hasPopup", false}};
  // 102 is the game installed below, so it is launched without a gate.
  const Json installed = ParseJson(R"({"games": [{"gameId": 102, "assets": {
      "widget": "http://cloud.localhost/pictures/dino_dig/round.png", "popup": "http://cloud.localhost/pictures/dino_dig/cover.png"}}]})");
  const std::vector<Case> cases{
      {"CrossPromotion", Json::object(), Gate::Math, "/app/id"},
      {"CrossPromotion", installed, Gate::None, "dinodig"},
      {"CrossPromotion", page, Gate::Math, "/app/id"},
      {"BundleCrossPromotion", Json::object(), Gate::Date, "/app/id"},
      {"BundleCrossPromotion", page, Gate::Date, "/app/id"},
      {"CustomUrl", Json::object(), Gate::Date, "https://example.org/offer"},
  };
  phone.options.platform = Platform::IOS;
  Install("dinodig");
  LaunchHome([&](Player& app) {
    for (const Case& one : cases) {
      SCOPED_TRACE(one.type + JsonText(one.changes));
      GoHome(app);
      Show({Creative(one.type, 1, "BottomLeft1", one.changes)});
      const CreativeModelPtr model = WaitForCreative(app, "BottomLeft1");
      TapWidget(app, "BottomLeft1");
      app.Tap("CallToAction");
      // Backs out of the gate first: nothing may open or count as executed, and the button must
      // still work for the second try.
      if (one.gate != Gate::None) {
        app.Step(0.6);
        app.Back();
        app.Step(0.6);
        EXPECT_THAT(app.TakeOpened(), IsEmpty());
        EXPECT_FALSE(model->creativeCTA.DidActionExecuted());
        app.Tap("CallToAction");
        one.gate == Gate::Math ? AnswerMathGate(app) : PassDateGate(app);
      }
      app.Step(0.5);
      EXPECT_THAT(app.TakeOpened(), ElementsAre(HasSubstr(one.opened)));
      EXPECT_EQ(model->SentAnalyticsEvents().contains(Event::PassParentalGate), one.gate != Gate::None);

      // A bundle's page stays open after its call to action, which does not count as executed; in
      // the other cases the window is gone.
      const bool isBundlePage = one.type == "BundleCrossPromotion" && one.changes == page;
      EXPECT_EQ(model->creativeCTA.DidActionExecuted(), !isBundlePage);
      EXPECT_EQ(IsAWindowOpen(), isBundlePage);
      app.Back();
      app.Step(0.5);
    }
  });
}

TEST_F(Creatives, ADoubleTapOnAPageLaunchesItsGameOnce) {
  Install("oceanfriends");
  LaunchHome([](Player& app) {
    Show({Creative("CrossPromotion", 1, "BottomLeft1", {{"ctaType", "LibraryGamePage"}, {"hasPopup", false}})});
    WaitForCreative(app, "BottomLeft1");
    TapWidget(app, "BottomLeft1");
    app.Step(0.3);
    for (int tap = 0; tap < 2; ++tap) {
      // Taps by position and only a frame apart, so the second tap follows before the page has had
      // time to leave.
      app.TapAt(CenterOf(app.Get("CallToAction")));
      app.Frame();
    }
    app.Step(0.5);
    EXPECT_THAT(app.TakeOpened(), ElementsAre(HasSubstr("oceanfriends")));
  });
}

TEST_F(Creatives, RateUsAsksOnceAndTheCatalogueNeedsNoGate) {
  LaunchHome([](Player& app) {
    const std::vector<Json> creatives{Creative("RateUs", 1, "BottomLeft1", {{"hasPopup", false}}),
                                      Creative("LibraryScene", 2, "TopLeft2", {{"hasPopup", false}})};
    Show(creatives);
    WaitForCreative(app, "BottomLeft1");
    app.Tap("CreativeWidgetRateUs");
    EXPECT_FALSE(IsAWindowOpen());
    PassDateGate(app);
    app.Tap("RateUs_Portrait/Close");
    app.Step(1);

    // The rating window was reached once, so the same list now gives no widget to RateUs.
    GoHome(app);
    Show(creatives);
    EXPECT_THAT(Widgets(), ElementsAre(Pair("TopLeft2", 2)));
    WaitForCreative(app, "TopLeft2");
    app.Tap("CreativeWidgetLibraryScene");
    app.WaitForScene("Library");
  });
}

TEST_F(Creatives, ACallToActionThatOpensNothingReportsFailureOnce) {
  LaunchHome([](Player& app) {
    // An Android catalogue has no bundles.
    Show({Creative("CustomUrl", 1, "BottomLeft1", {{"url", ""}}), Creative("BundleCrossPromotion", 2, "TopLeft2"),
          Creative("CustomUrl", 3, "BottomRight1", {{"url", "nobody://home"}})});
    for (const auto& [area, error] : {std::pair{"BottomLeft1", "data.url is null or empty!"},
                                      {"TopLeft2", "gameBundle is null!"},
                                      {"BottomRight1", "A link could not be opened"}}) {
      const CreativeModelPtr model = WaitForCreative(app, area);
      std::vector<bool> heard;
      // Runs the action without its button to get at the callback, which must report exactly once
      // although the failure comes with a gate in between.
      model->creativeCTA.Execute([&](bool didOpen) { heard.push_back(didOpen); });
      PassDateGate(app);
      EXPECT_THAT(heard, ElementsAre(false));
      EXPECT_FALSE(model->creativeCTA.DidActionExecuted());
      EXPECT_THAT(app.TakeErrors(), Contains(testing::StartsWith(error)));
    }
  });
}

TEST_F(Creatives, AFailedOrSlowPictureRemovesOnlyItsOwnView) {
  LoopbackServer server;
  server.Serve("/slow.png", {.hangs = true});
  LaunchHome([&](Player& app) {
    // 1 loses its widget and 2 moves up into its place. 3 loses only its pop-up and still gets its
    // widget. 4 waits for a picture that does not come.
    Show({Creative("CustomUrl", 1, "BottomLeft1", {{"widgetFrameUrl", Picture("no/such")}}),
          Creative("CrossPromotion", 2, "BottomLeft2"),
          Creative("RateUs", 3, "BottomRight2", {{"showPopupFirst", true}, {"popupFrameUrl", Picture("no/frame")}}),
          Creative("CustomUrl", 4, "TopLeft2", {{"showPopupFirst", true}, {"popupFrameUrl", server.Url("/slow.png")}})},
         2);
    app.WaitFor("CreativePopupGeneric/LoadingCircle");
    // The pop-up gives up on its picture about 3 s after it appeared: still there at 2.8 s, gone
    // at 3.3 s.
    app.Step(2.8);
    EXPECT_TRUE(IsAWindowOpen());
    app.Step(0.5);
    EXPECT_FALSE(IsAWindowOpen());
    EXPECT_THAT(Widgets(), ElementsAre(Pair("BottomLeft1", 2), Pair("BottomRight2", 3), Pair("TopLeft2", 4)))
        << "a second widget moves up, but not onto the more-games button";

    TapWidget(app, "TopLeft2");
    EXPECT_FALSE(IsAWindowOpen()) << "its pop-up's picture is still on its way";
    EXPECT_THAT(app.TakeErrors(), Not(IsEmpty()));
  });
}

TEST_F(Creatives, AStoredPictureIsDecodedOffTheMainThread) {
  const auto creative = [] {
    return Creative("CustomUrl", 1, "BottomLeft1", {{"widgetFrameUrl", Picture("creatives/close")}});
  };
  // The first launch fetches and stores the picture, so the second finds it on the device.
  LaunchHome([&](Player& app) {
    Show({creative()});
    WaitForCreative(app, "BottomLeft1");
  });
  LaunchHome([&](Player& app) {
    const auto isShown = [&] {
      const Ref<Node> area = app.Find("BottomLeft1");
      // The area may not exist yet, so each step allows for null. A view counts as shown when it
      // is fully opaque.
      const Ref<CanvasGroup> view = area ? area->GetComponentInChildren<CanvasGroup>() : nullptr;
      return view && view->Alpha() == 1;
    };
    // While the workers are held nothing can be decoded on them, so a picture that shows now was
    // decoded on the main thread. They must be released before the wait, which could not end
    // otherwise.
    HeldWorkers held;
    Show({creative()});
    app.Step(1);
    EXPECT_FALSE(isShown()) << "its picture was decoded on the main thread";
    held.Release();
    WaitForCreative(app, "BottomLeft1");
  });
}

TEST_F(Creatives, APictureGoesWithItsCreativeUnlessTheCatalogueNeedsIt) {
  LaunchHome([](Player& app) {
    const auto isStored = [](const std::string& name) {
      return FileManager::instance->SharedTextureExists(
          RemoteTexturesManager::Instance->GetTextureNameForUrl(Picture(name)));
    };
    Show({Creative("CustomUrl", 1, "BottomLeft1")});
    WaitForCreative(app, "BottomLeft1");
    EXPECT_TRUE(isStored("creatives/button"));

    // A new list replaces the old one, and the button picture goes with creative 1; the cover is
    // also the catalogue's and stays.
    Show({Creative("RateUs", 2, "BottomLeft2", {{"hasPopup", false}})});
    EXPECT_FALSE(isStored("creatives/button"));
    EXPECT_TRUE(isStored("paint_party/cover"));
  });
}

TEST_F(Creatives, TheSampleFitsEveryScreen) {
  for (const Vec2i screen : kSixScreens) {
    SCOPED_TRACE(PrintToString(screen));
    phone.options.screen = screen;
    LaunchHome([](Player& app) {
      ReplyWith("creative_data", Creative_TEMP_TEST_DATA::Get()).ExecuteCreativeIfAny();
      ASSERT_EQ(Widgets().size(), 4);
      for (const char* area : {"BottomLeft1", "BottomRight2", "BottomLeft2"}) {
        WaitForCreative(app, area);
        for (const char* button : {"PlayButton", "LanguagesButton", "MoreGamesButton"}) {
          EXPECT_FALSE(app.Get(area).WorldBounds().Overlaps(app.Get(button).WorldBounds())) << area << button;
        }
        TapWidget(app, area);
        for (const char* button : {"CallToAction", "Close"}) {
          // The part of the button inside the screen has to be as large as the button itself, so
          // no edge is cut off.
          const Rect bounds = app.WaitForTouchable(button).WorldBounds();
          EXPECT_THAT(bounds.Intersection(Screen::Bounds()).Size(), IsNear(bounds.width, bounds.height))
              << area << button;
        }
        app.Tap("Close");
        app.Step(0.3);
      }
    });
  }
}

TEST_F(Creatives, PromotedGamesAreFilteredOrderedAndTakeTurns) {
  struct Turn {
    std::string changes;
    double secondsLater;
    int shown;
    std::optional<int> storedIndex = {};
  };
  // Rows that share an id and timestamp share a turn. 103 is not shown, which leaves 104, 102 and
  // 107; each holds for 30 s, so 29 s keep 104 and one more brings 102. A stored -2 gives the
  // first, and 7 wraps to 7 - 2 * 3 = 1, which is 102.
  const std::vector<Turn> turns{
      {"{}", 0, 104},
      {"{}", 29, 104},
      {"{}", 1, 102},
      {"{}", 30, 107},
      {"{}", 30, 104},
      {"{}", 0, 104, -2},
      {"{}", 0, 102, 7},
      {R"({"timestamp": 2})", 0, 104},
      {R"({"id": 2, "filter": "Installed"})", 0, 102},
      {R"({"id": 3, "filter": "installed"})", 0, 104},
      {R"({"id": 4, "filter": "Uninstalled"})", 0, 104},
      {R"({"id": 4, "filter": "Uninstalled"})", 30, 107},
      {R"({"id": 5, "orderBy": "Downloads"})", 0, 107},
      {R"({"id": 5, "orderBy": "Downloads"})", 30, 102},
      {R"({"id": 6, "games": [{"gameId": 103}]})", 0, 0},
  };
  // The installed game is 102: Installed leaves only it, and Uninstalled goes from 104 to 107 past
  // it. The filter in lower case gives 104, as no filter would. With 103 alone nothing is left,
  // and the answer is 0.
  Install("dinodig");
  Launch([&](Player&) {
    for (const Turn& turn : turns) {
      Clock::Advance(turn.secondsLater);
      if (turn.storedIndex) {
        Preferences::SetString(
            "ZumiCore_Creative_CrossPromotion_Status_1_0",
            JsonText({{"lastGameIndex", *turn.storedIndex}, {"lastGameSetTime", Clock::UnixSeconds()}}));
      }
      Json record = ParseJson(
          R"({"id": 1, "rotationInterval": 30, "games": [{"gameId": 103}, {"gameId": 104}, {"gameId": 102}, {"gameId": 107}]})");
      record.update(ParseJson(turn.changes));
      EXPECT_EQ(FromJsonValue<Creative::CrossPromotionData>(record).GetIdToShow(), turn.shown)
          << "turn " << &turn - turns.data();
    }
  });
}

TEST_F(Creatives, TheServiceIsToldWhichTextsTheDeviceHolds) {
  const auto localInfo = [] {
    Json values = Json::object();
    AnalyticsManager::Instance->AddValuesForCreative(values);
    return values.at("local_info");
  };
  Install("dinodig");
  Launch([&](Player&) {
    EXPECT_EQ(localInfo()["installed_games"], Json({101, 102}));
    EXPECT_EQ(localInfo().size(), 7);
    ReplyWith("creative_data", R"({"baseData": {"dateModified": "May", "requestedLanguageCode": "fr"}})")
        .ExecuteCreativeIfAny();
    // An empty date does not wipe out the stored one, as the next launch shows.
    ReplyWith("creative_data", R"({"baseData": {"dateModified": ""}})").ExecuteCreativeIfAny();
  });
  Launch([&](Player&) { EXPECT_EQ(localInfo()["base_data_date_modified"], "May"); });
  // Another version code makes the app drop the stored date, so the service is no longer told of
  // one.
  phone.settings["bundleVersionCode"] = "9999";
  Launch([&](Player&) {
    EXPECT_FALSE(localInfo().contains("base_data_date_modified"));
    EXPECT_EQ(localInfo()["did_user_change_settings"], "1");
  });
}

}  // namespace
}  // namespace zumi
