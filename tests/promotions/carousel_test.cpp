/*
 * Plays through the screen at the end of a session and checks its carousel of promoted cards: its
 * arrival, its turning, its taps and what it shows when the service fails. The fixture's helpers
 * read positions from the node tree, so a test waits for what a player would see. A test fills in
 * the phone's settings and the cloud's script before the launch that depends on them. Launches
 * within one test share what the app has stored. The last tests hand over replies or data directly
 * and check reading, storing and rotation.
 */
#include "catalogue/remote_textures/remote_textures_manager.h"
#include "catalogue/screen/library_manager.h"
#include "driver/baker.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "promotions/end_session/end_session_data_manager.h"
#include "promotions/end_session/end_session_response.h"
#include "promotions/promotions_test.h"
#include "storage/file_manager.h"
#include "support/analytics.h"

namespace zumi {
namespace {

using namespace testing;

class Carousel : public PromotionsTest {
 protected:
  // Builds a reply in which each value is valid. An amount of -1 sets no limit, so three games
  // make three cards, while 3 cuts five games down to three.
  static Json Reply(std::vector<int> games, int amount = -1) {
    return {{"games", games},
            {"cards_interval", 3000},
            {"bottom_title_text", "More to play"},
            {"top_title_text", "Again"},
            {"cards_amount", amount}};
  }

  static Rect Bounds(Player& app) { return app.Get("Cards").Parent()->WorldBounds(); }

  /// Enters the snapshot screen, and waits until the carousel is in place.
  static void Arrive(Player& app) {
    EnterSnapshotScreen(app);
    // The carousel comes up from below the screen, so its lower edge reaches 0 when it has
    // arrived; -1 leaves room for the last fraction of the slide.
    app.WaitUntil([&] { return app.Find("Cards") && Bounds(app).y > -1; }, "the carousel");
    app.WaitForTouchable("HomeButton");
  }

  /// Which card is in the middle of the screen, counted from 0; -1 between two.
  static int CentredCard(Player& app) {
    for (const Ref<Node>& card : app.Get("Cards").Children()) {
      if (std::abs(CenterOf(*card).x - Screen::Bounds().Center().x) < 0.5f) return card->SiblingIndex();
    }
    return -1;
  }

  static int LitDot(Player& app) { return app.Get("Dots/Selected").Parent()->SiblingIndex(); }
  static Vec2 Middle(Player& app) { return CenterOf(app.Get("Cards")); }

  // Asks for the card and its dot together, so a slide that has moved only one of them does not
  // pass. It needs dots, which a lone card does not have.
  static void WaitForCard(Player& app, int card) {
    app.WaitUntil([&] { return CentredCard(app) == card && LitDot(app) == card; }, "card " + std::to_string(card), 4);
  }
};

TEST_F(Carousel, SlidesInAfterASessionAndLeadsThroughTheGateToTheStore) {
  Install("rocketride");
  Launch([](Player& app) {
    Scenes::Load("SelectTheme");
    Baker baker(app);
    baker.ChooseTheme(GameTheme::Llama);
    baker.Bake({});
    app.WaitForScene("NewSnapshot");
    app.Step(0.9);
    EXPECT_LE(Bounds(app).Max().y, 0) << "it waits for the photo to settle";
    app.WaitForTouchable("HomeButton");
    EXPECT_EQ(app.Get("Cards").ChildCount(), 5);
    EXPECT_EQ(app.TextOf("EndSessionCanvas/Headline"), "Explore Zumi");
    ASSERT_EQ(CentredCard(app), 0);

    // Drops the events of the launch, so the one found below comes from the tap. It is sent before
    // the gate is passed, while the store opens only after it.
    TakeEvents();
    app.TapAt(Middle(app));
    EXPECT_THAT(TakeEvents(), Contains(R"(Snapshot ["2","104","1","0"])"));
    EXPECT_THAT(app.TakeOpened(), IsEmpty());
    AnswerMathGate(app);
    EXPECT_THAT(app.TakeOpened(), ElementsAre(EndsWith("id=vev.avudodevo.oceanfriends")))
        << "the installed game is first";
  });
}

TEST_F(Carousel, TurnsByItselfFollowsASwipeAndWaitsWhileHeld) {
  TestCloud cloud;
  phone.settings = cloud.Settings();
  cloud.Script("get_snapshot_data", TestCloud::Ok({{"snapshot_data", Reply({102, 101, 104, 105, 106}, 3)}}));
  Launch([](Player& app) {
    Arrive(app);
    EXPECT_EQ(app.TextOf("EndSessionCanvas/Headline"), "More to play");
    EXPECT_EQ(app.Get("Dots").ChildCount(), 3);
    // The last 0 proves that the third card is followed by the first.
    for (const int card : {0, 1, 2, 0}) WaitForCard(app, card);

    const Vec2 middle = Middle(app), swipe{200, 0};
    app.Down(middle);
    app.MoveTo(middle - swipe);
    EXPECT_NEAR(CenterOf(*app.Get("Cards").Child(0)).x, middle.x - swipe.x, 1);
    // 7 s would have been two turns at 3 s each, had the finger not held the card.
    app.Step(7);
    app.Up();
    // The interval starts anew at the release: 2.8 s later card 1 still rests, and only then does
    // card 2 follow.
    app.Step(2.8);
    EXPECT_EQ(CentredCard(app), 1) << "one swipe, and a whole interval of rest after it";
    WaitForCard(app, 2);

    app.Drag(middle, middle + swipe);
    WaitForCard(app, 1);
    // 40 is too short to turn a card, where 200 was enough. The 0.5 s that follow end well before
    // the next turn.
    app.Drag(middle, middle + Vec2(40, 0));
    app.Step(0.5);
    EXPECT_EQ(CentredCard(app), 1) << "a nudge springs back";
    EXPECT_FALSE(app.Find("Drill")) << "a swipe is no tap";
  });
}

TEST_F(Carousel, CoversNeitherThePhotoNorAButtonOnAnyScreen) {
  for (const Vec2i screen : kSixScreens) {
    SCOPED_TRACE(PrintToString(screen));
    phone.options.screen = screen;
    Launch([](Player& app) {
      Arrive(app);
      const Rect carousel = Bounds(app);
      for (const char* name : {"EndSessionCanvas/Headline", "Cards", "Dots"}) {
        const Rect part = app.Get(name).WorldBounds();
        EXPECT_TRUE(part.y > 0 && part.Max().y < carousel.Max().y + 10) << name;
      }
      for (const char* name : {"Photo", "PlayNextButton", "SaveButton", "HomeButton"}) {
        EXPECT_FALSE(app.Get(name).WorldBounds().Overlaps(carousel)) << name;
      }
    });
  }
}

TEST_F(Carousel, WithTheServiceDownShowsOurOwnCardWhichOpensTheCatalogue) {
  TestCloud cloud;
  phone.settings = cloud.Settings();
  cloud.Script("*", TestCloud::Response{.status = 500});
  phone.Launch([](Player& app) {
    GoToEmptyStage(app);
    Arrive(app);
    EXPECT_EQ(app.Get("Cards").ChildCount(), 1);
    EXPECT_TRUE(app.Find("Card/DefaultCover"));
    EXPECT_FALSE(app.Find("Dots"));
    EXPECT_EQ(app.TextOf("EndSessionCanvas/Headline"), "Explore Zumi");

    // Refers to the node itself, not its path, so the wait at the end shows that the same card
    // comes back. Meanwhile its canvas is switched off, but the node is kept.
    const Node& card = app.Get("Cards/Card");
    app.Tap("Cards/Card");
    app.WaitForScene("Library");
    EXPECT_FALSE(card.GetComponentInParent<Canvas>()->IsEnabled());
    app.Step(1);
    app.Back();
    app.WaitUntil([&] { return Driver::IsTouchable(card); }, "the card to be back");
    app.TakeErrors();
  });
}

TEST_F(Carousel, CardsKeepTheirPicturesThroughAVisitToTheCatalogue) {
  // The catalogue's header shows the featured game's cover, which is a card's too, and lets go of it as soon as the
  // header's video starts.
  struct Visit {
    const char* how;
    TestCloud::Response reply;
    std::vector<int> games;  ///< Whose covers the cards show.
  };
  // A failed reply leaves a single card of our own, which shows the featured game's cover.
  const std::vector<Visit> visits{
      {"opened over the games' cards",
       TestCloud::Ok({{"snapshot_data", Reply({102, kFeatured, 105})}}),
       {102, kFeatured, 105}},
      {"through our own card", {.status = 500}, {kFeatured}},
  };
  TestCloud cloud;
  phone.settings = cloud.Settings();
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.how);
    cloud.Script("get_snapshot_data", visit.reply);
    Launch([&](Player& app) {
      const auto pictureOf = [](const Node& card) {
        const SpritePtr& sprite = card.Find("Picture")->GetComponent<Image>()->GetSprite();
        return sprite ? sprite->GetTexture() : nullptr;
      };
      Arrive(app);
      app.TakeErrors();  // A refused reply is logged.
      const std::vector<Ref<Node>> cards = app.Get("Cards").Children();
      ASSERT_EQ(cards.size(), visit.games.size());
      app.WaitUntil([&] { return std::ranges::all_of(cards, [&](const auto& card) { return !!pictureOf(*card); }); },
                    "the cards' pictures");
      // Remembers the textures themselves, so that the same picture loaded a second time would not
      // pass.
      std::vector<TexturePtr> shown;
      for (const Ref<Node>& card : cards) shown.push_back(pictureOf(*card));

      if (visit.games.size() == 1) {
        app.Tap("Cards/Card");
      } else {
        LibraryManager::OpenScene(LibraryType::Regular, LoadSceneMode::Additive);  // As a promotion does.
      }
      app.WaitForScene("Library");
      // Going back earlier would prove nothing, as the header would still hold the shared cover.
      app.WaitUntil([&] { return !app.Find("RegularFeaturedSection/Cover/Picture"); }, "the header's video");
      app.Settle();  // The header's video loops for ever, yet decodes in short jobs between which the work rests.
      app.Back();
      app.WaitUntil([&] { return Driver::IsTouchable(*cards.front()); }, "the cards to be back");

      for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::string url = LibraryDataManager::Instance->CurrentData()->GetGame(visit.games[i])->coverPhotoUrl;
        EXPECT_EQ(pictureOf(*cards[i]), shown[i]) << url;
        EXPECT_TRUE(
            FileManager::instance->IsSharedTextureInMemory(RemoteTexturesManager::Instance->GetTextureNameForUrl(url)))
            << url << " is still in memory for the card";
      }
    });
  }
}

TEST_F(Carousel, CanBeLeftBeforeTheReplyArrives) {
  Launch([](Player& app) {
    EnterSnapshotScreen(app);
    Scenes::Load("Blank");
    app.Frame();
    // Gives the reply time to arrive for a screen that is gone; it must not build the cards in the
    // new scene.
    app.Settle();
    app.Step(1);
    EXPECT_FALSE(app.Find("Cards"));
  });
}

TEST_F(Carousel, GivesWayToTheMoreGamesButtonWhenSwitchedOff) {
  phone.settings["useNewEndSession"] = "false";
  Launch([](Player& app) {
    EnterSnapshotScreen(app);
    app.WaitForTouchable("MoreGamesButtonBottomLeft");
    EXPECT_FALSE(app.Find("Cards"));
    ReplyWith("snapshot_data", "").ExecuteEndSessionIfAny();

    // First place at the bottom left is where the button stands, so the widget takes it over.
    const Json link = {{"hasWidget", true},
                       {"widgetAreaType", "BottomLeft"},
                       {"widgetAreaTypeOrder", 1},
                       {"widgetFrameUrl", Picture("dino_dig/round")}};
    ReplyWith("creative_data", JsonText({{"list", Json::array({Item("CustomUrl", link)})}})).ExecuteCreativeIfAny();
    app.WaitForTouchable("BottomLeft1/CreativeWidgetGeneric");
    EXPECT_FALSE(app.Find("MoreGamesButtonBottomLeft"));
  });
}

TEST_F(Carousel, RefusesAReplyThatLacksAnyOfItsValues) {
  RunEngine([](Player& app) {
    // Changes a good reply by merge patch: null removes a key, an array or number replaces its
    // value, and a patch that is no object, such as 3, replaces the whole reply. To leave the
    // reply unchanged takes an empty object, not a null.
    const auto read = [](const Json& changes) {
      Json reply = Reply({102});
      reply.merge_patch(changes);
      return EndSessionResponse(TestCloud::Ok({{"snapshot_data", reply}}).body);
    };
    EXPECT_EQ(read({{"cards_interval", "2500"}}).cardsInterval, 2500);
    EXPECT_TRUE(read(Json::object()).IsResultOk());
    for (const char* changes :
         {R"({"games":[]})", R"({"games":7})", R"({"cards_interval":0})", R"({"cards_amount":"x"})",
          R"({"bottom_title_text":""})", R"({"top_title_text":null})", "3"}) {
      EXPECT_FALSE(read(ParseJson(changes)).IsResultOk()) << changes;
    }
    app.TakeErrors();
  });
}

TEST_F(Carousel, ShowsTypedCardsAndKeepsTheirTextsForThisBuild) {
  Launch([](Player& app) {
    ReplyWith("snapshot_data", "{}").ExecuteEndSessionIfAny();
    EXPECT_THAT(app.TakeErrors(), ElementsAre("EndSessionLayout.Instance == null"));
    Arrive(app);

    Json games;
    for (const auto& [id, slug] : {std::pair{109, "jungle_band"}, {110, "puppy_doctor"}, {111, "snow_day"}}) {
      games.push_back({{"localId", id - 100},
                       {"gameId", id},
                       {"assets", {{"snapshotCardCoverPhoto", Picture(slug + std::string("/cover"))}}}});
    }
    Json reply = ParseJson(R"({"snapshotCardsInterval": 4000, "snapshotBottomSectionTitleKey": "title", "baseData":
        {"dateModified": "today", "localizationTexts": [{"key": "title", "value": "First"}, {"key": "title", "value": "Second"}]}})");
    // The first three entries are skipped with an error each, in this order. The fourth is
    // accepted with its type in lower case, and its limit of 2 turns three games into two cards.
    reply["cards"] = {nullptr, Item("RateUs", Json::object()), Item("Hats", Json::object()),
                      Item("crosspromotion", {{"id", 7}, {"numOfCards", 2}, {"games", games}})};
    ReplyWith("snapshot_data", JsonText(reply)).ExecuteEndSessionIfAny();
    EXPECT_THAT(app.TakeErrors(),
                ElementsAre("cardDataItem is null!", "No case found for cardsModelType[RateUs]", "Bad CardType!"));
    // Of two texts with the same key the first counts.
    EXPECT_EQ(app.TextOf("EndSessionCanvas/Headline"), "First");
    EXPECT_EQ(app.Get("Dots").ChildCount(), 2);

    WaitForCard(app, 1);
    EXPECT_EQ(app.Get("Cards").Child(1)->Find("Picture")->GetComponent<Image>()->GetColor().a, 1);
    app.TapAt(Middle(app));
    AnswerMathGate(app);
    EXPECT_THAT(app.TakeOpened(), ElementsAre(EndsWith("puppydoctor")));

    ReplyWith("snapshot_data", "").ExecuteEndSessionIfAny();
    EXPECT_EQ(app.Get("Cards").ChildCount(), 1);
    EXPECT_TRUE(app.Find("Card/DefaultCover"));
  });
  Launch([](Player&) {
    EXPECT_EQ(EndSessionDataManager::Instance->CurrentBaseData.GetLocalizationText("title"), "First");
  });
  // Texts stored under another version code are dropped, so this launch starts with none.
  phone.settings["bundleVersionCode"] = "9999";
  Launch([](Player&) { EXPECT_EQ(EndSessionDataManager::Instance->CurrentBaseData.dateModified, ""); });
}

TEST_F(Carousel, TypedCardsTakeTurns) {
  struct Turn {
    double secondsLater;
    int numOfCards;
    std::vector<int> shown;  ///< -1 for an empty slot.
    std::optional<std::vector<int>> stored = {};
  };
  // Each row builds on the one before. With an interval of 3600 the set holds at 3599 and moves on
  // at 3600: 0 and 1, then 2 and 3, then 4 and round to 0. A third slot asked for in mid-turn
  // stays empty. Five slots for five games show them all. Of the stored indexes, 7 wraps to 7 - 5
  // = 2 and -3 becomes 0. Six slots or -1 are refused.
  const std::vector<Turn> turns{
      {0, 2, {0, 1}},          {3599, 2, {0, 1}},         {1, 2, {2, 3}},    {3600, 2, {4, 0}}, {0, 3, {4, 0, -1}},
      {0, 5, {0, 1, 2, 3, 4}}, {0, 2, {2, 0}, {{7, -3}}}, {3600, 2, {0, 1}}, {0, 6, {}},        {0, -1, {}},
  };
  RunEngine([&](Player& app) {
    for (const Turn& turn : turns) {
      Clock::Advance(turn.secondsLater);
      // Made afresh for every row, so the turn has to come from the stored status and the clock,
      // not from this object.
      EndSession::CrossPromotionData data;
      data.games = {{0}, {1}, {2}, {3}, {4}};
      data.rotationInterval = 3600;
      data.numOfCards = turn.numOfCards;
      if (turn.stored) {
        // Stamped with the present time, so the indexes are taken as a running turn and not
        // replaced by the next.
        Preferences::SetString(
            "ZumiCore_EndSession_CrossPromotion_Status_0",
            JsonText({{"lastGamesIndexes", *turn.stored}, {"lastGameSetTime", Clock::UnixSeconds()}}));
      }
      std::vector<int> shown;
      for (const auto& game : data.GetGamesToShow().value_or(EndSession::CrossPromotionData::Slots())) {
        shown.push_back(game ? game->localId : -1);
      }
      EXPECT_EQ(shown, turn.shown) << "turn " << &turn - turns.data();
      // The comparison gives 1 or 0: one error for a refused count, none otherwise.
      EXPECT_EQ(app.TakeErrors().size(), turn.shown.empty());
    }
  });
}

}  // namespace
}  // namespace zumi
