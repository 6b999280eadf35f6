/*
 * Checks the catalogue's data from the reply of the cloud to what the screens would read: parsing,
 * storing, refreshing, downloading pictures, rotating the featured game, filling and sorting rows,
 * and opening games. A test usually publishes a document, launches the phone and asks
 * `LibraryDataManager` for the result, or looks at what the cloud was asked. Stored state outlives
 * a launch, so several tests launch more than once and depend on the order of those runs. Changes
 * to the phone's settings, platform or locale are made between launches and take effect in the
 * next one.
 */
#include "catalogue/catalogue_fixture.h"
#include "catalogue/data/library_response.h"
#include "catalogue/remote_textures/remote_textures_manager.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "platform/core/clock.h"
#include "platform/core/resources.h"
#include "platform/device/preferences.h"
#include "platform/media/pixels.h"
#include "platform/net/http.h"
#include "shell/empty_stage.h"
#include "storage/deep_link_manager.h"
#include "storage/file_manager.h"

namespace zumi {
namespace {

using namespace testing;

class LibraryDataTest : public CatalogueTest {
 protected:
  static int FeaturedId() { return Catalogue().CurrentData()->GetFeaturedGame()->id; }
  static std::vector<int> GamesOfRow(int index) {
    return Catalogue().CurrentData()->regularStructure.sections.at(index).games;
  }
  static std::string Version() { return Catalogue().CurrentData()->dateModified; }
  // At least one `get_library` request must have arrived, since this takes the last of them.
  Json LastRequest() const { return _cloud.Requests("get_library").back().fields; }
};

// One bad entry must not cost the rest of the document. Of two entries with the same id or key the
// first wins, the entries 7 and null do no harm, and names are matched without regard to case.
// Unknown sort keys and "none" are dropped, while a repeated key stays: five entries in `sortBy`
// leave three.
TEST_F(LibraryDataTest, ReadsASloppyDocument) {
  const auto data = FromJson<LibraryData>(R"({
    "unknown": 1, "cmsVersion": "many",
    "games": [{"id": 1, "iconUrl": "first", "skills": [9, 2]}, {"id": 1, "iconUrl": "second"}, 7],
    "localizationTexts": [{"key": "a", "value": "first"}, {"key": "a", "value": "second"}],
    "regularStructure": {"sections": [
      {"template": "roundbig", "type": "TOP10", "sortBy": ["none", "Random", "what", "UNINSTALLED", "Random"]},
      {"template": "Square", "games": "all"}, null]}})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->GetGame(1)->iconUrl, "first");
  EXPECT_THAT(data->GetGame(1)->skills, ElementsAre(GameSkillType::ProblemSolving, GameSkillType::FineMotor));
  EXPECT_EQ(data->GetLocalizationText("a"), "first");
  EXPECT_EQ(data->GetLocalizationText("b", ""), "");

  const auto& rows = data->regularStructure.sections;
  EXPECT_EQ(rows[0].GetGamesAppearanceType(), LibraryGame::AppearanceType::RoundBig);
  EXPECT_EQ(rows[0].GetSectionType(), LibrarySection::Type::Top10);
  EXPECT_THAT(rows[0].GetSortTypes(), ElementsAre(SortType::Random, SortType::Uninstalled, SortType::Random));
  EXPECT_EQ(rows[1].GetGamesAppearanceType(), LibraryGame::AppearanceType::Regular);

  // Both edges of the range of bundle ids, each with its neighbour outside: 1000001 and 1999999
  // belong to it, 1000000 and 2000000 do not.
  for (const auto& [id, isBundle] : {std::pair{1000000, false}, {1000001, true}, {1999999, true}, {2000000, false}}) {
    EXPECT_EQ(LibraryGame::IsGameBundle(id), isBundle) << id;
  }
}

TEST_F(LibraryDataTest, TheLocalServiceConfirmsTheShippedDocumentAndHasAllItsPictures) {
  _phone.settings.clear();
  _phone.options.platform = Platform::IOS;
  Launch([](Player& app) {
    WaitForPictures(app);
    // A confirmation brings no new document, so nothing may have been stored.
    EXPECT_FALSE(Preferences::HasKey(LibraryDataManager::Keys::DATA));
    EXPECT_FALSE(Catalogue().IsGameInReview());
    EXPECT_TRUE(Catalogue().ShouldSendAnalyticsEvents());
    EXPECT_THAT(Catalogue().GetInstalledGames(), ElementsAre(kThisGame));
  });
}

TEST_F(LibraryDataTest, WithAnotherCloudHostTheShippedPicturesAreAskedOfThatHost) {
  // The failed request leaves the shipped document in use, and with it the shipped picture paths,
  // which are then looked for on the test's host.
  _cloud.Script("get_library", {.status = 500});
  Launch([](Player& app) {
    WaitForPictures(app);
    app.TakeErrors();
  });
  EXPECT_THAT(_cloud.Front().Requests(),
              Contains(Field(&LoopbackServer::Request::path, "/pictures/dino_dig/cover.png")));
}

// The timestamp 77 marks the stored document. The first launch downloads it, and after each bad
// reply the request of that launch must still carry 77 and the version must still be "1".
TEST_F(LibraryDataTest, ADownloadIsKeptThroughBadRepliesButNotThroughAnAppUpdate) {
  Json document = Document(2);
  document["publishTimestamp"] = 77;
  Publish(document);
  Launch([](Player&) { EXPECT_TRUE(Catalogue().ShouldUserSeeNewContent()); });

  // The flags travel beside the document in the same reply, so they can be taken over even when
  // the document itself is refused.
  const auto replyWith = [](const std::string& json) {
    return TestCloud::Ok({{"library_json", json}, {"is_game_in_review", "1"}, {"should_send_analytics_events", "0"}});
  };
  const auto packed = [](TestCloud::Response reply, bool saysSo) {
    reply.body = LoopbackServer::Packed(reply.body);
    if (saysSo) reply.headers["Content-Encoding"] = "gzip";
    return reply;
  };
  Json huge = Document(2);
  huge["dateModified"] = "huge";
  // 31 << 20 is 32,505,856 spaces. They pack down to very little, so the refusal has to come from
  // the unpacked size and not from the bytes sent.
  huge["padding"] = std::string(31 << 20, ' ');
  // The order of the cases matters. The first has no flag yet and expects false, the next two
  // replies set it, and the last two cannot be read at all, so the true they expect is the flag
  // kept from the launches before.
  const struct {
    TestCloud::Response reply;
    const char* error;
    bool isInReview;
    bool isRefused = false;  ///< Refused unread, which takes one line and no more.
  } cases[] = {
      {{.status = 500}, "result[Error]", false},
      {replyWith("{not json"), "Failed to parse libraryJson", true},
      {replyWith(R"({"games": []})"), "dateModified is null or empty", true},
      {packed(replyWith(JsonText(huge)), true), "error[The reply is too large]", true, true},
      // Read as it came, and quoted in the log as printable text.
      {packed(replyWith(R"({"games": []})"), false), "Failed to get response data! responseString[\\x1f\\x8b", true},
  };
  for (const auto& one : cases) {
    _cloud.Script("get_library", one.reply);
    Launch([&](Player& app) {
      const auto errors = app.TakeErrors();
      EXPECT_THAT(errors, Contains(HasSubstr(one.error)));
      if (one.isRefused) EXPECT_THAT(errors, ElementsAre(HasSubstr(one.error)));
      EXPECT_EQ(Version(), "1");
      EXPECT_EQ(Catalogue().IsGameInReview(), one.isInReview);
    });
    EXPECT_EQ(LastRequest()["library_publish_timestamp"], 77);
  }

  Publish(document);
  // A changed version code makes the app set its stored copy aside before it asks, so the request
  // names the date of the shipped document although 77 was stored a moment ago.
  _phone.settings["bundleVersionCode"] = "2";
  Launch([](Player&) {});
  const Json shipped = ParseJson(*Resources::LoadText("ZumiCore/Library/DefaultData/LibraryDefaultJson"));
  EXPECT_EQ(LastRequest()["library_data"]["date_modified"], shipped["dateModified"]);
}

TEST_F(LibraryDataTest, AStoredCatalogueLargerThanAnyReplyMayBeIsSetAside) {
  // As one stored before replies were bounded would be.
  Json huge = Document(1);
  huge["dateModified"] = "huge";
  // The padding alone reaches the limit, so the document around it takes the text past it.
  huge["padding"] = std::string(LibraryResponse::kMostBytes, ' ');
  // Without a good reply in either launch, no download can replace the stored text and hide what
  // became of it.
  _cloud.Script("get_library", {.status = 500});
  Launch([&](Player& app) {
    Preferences::SetString(LibraryDataManager::Keys::DATA, JsonText(huge));
    app.TakeErrors();
  });
  Launch([](Player& app) {
    EXPECT_THAT(app.TakeErrors(), Contains(HasSubstr("The stored catalogue is too large")));
    EXPECT_NE(Version(), "huge");
    EXPECT_FALSE(Preferences::HasKey(LibraryDataManager::Keys::DATA));
  });
}

// The request leaves before the reply comes in, so the launch that receives a new document still
// reports the change. Hence en_GB gives true, true again with the new document on its way, and
// false only in the launch after that.
TEST_F(LibraryDataTest, TellsTheServiceOfAChangedLocaleUntilANewDocumentArrives) {
  const auto saysChanged = [&](const char* locale) {
    _phone.options.locale = locale;
    Launch([](Player&) {});
    return LastRequest()["library_data"].contains("did_user_change_settings");
  };
  Publish(Document(1));
  EXPECT_FALSE(saysChanged("en_US"));
  EXPECT_TRUE(saysChanged("en_GB"));
  Publish(Document(1));
  EXPECT_TRUE(saysChanged("en_GB"));
  EXPECT_FALSE(saysChanged("en_GB"));
}

TEST_F(LibraryDataTest, AResumeRefreshesOnlyAfterHalfAnHourOrAFailedPicture) {
  Json document = Document(1);
  Publish(document);
  Launch([](Player& app) {
    // The absences add up: 600 seconds are too few, and 1200 more make the 1800 of half an hour,
    // although neither is that long by itself.
    for (const double secondsAway : {600, 1200}) {
      WaitForPictures(app);
      PauseAndResume(app, secondsAway);
    }
    WaitForPictures(app);
  });
  // Counted, since the reply on loopback can be in before the test looks.
  EXPECT_EQ(_cloud.Requests("get_library").size(), 2u) << "one at the start, and one after half an hour away";

  // This game comes first in the list, so index 1 is game 1.
  document["games"][1]["iconUrl"] = _cloud.Url() + "/missing";
  Publish(document);
  Launch([](Player& app) {
    // The resume follows without any time away, so a second error can come only from the failed
    // picture being asked for again.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (attempt > 0) PauseAndResume(app);
      WaitForPictures(app);
      EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("/missing")));
    }
  });
}

TEST_F(LibraryDataTest, AServerThatKeepsEveryLimitHasAllItsPicturesStoredAndATrickleIsAskedForAgain) {
  // Noise, so that each picture is as large as its pixels, and a budget for four of them at once.
  Pixels noise = Pixels::Filled({128, 128}, Color::White());
  for (std::size_t i = 0; i < noise.rgba.size(); ++i) noise.rgba[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
  const std::string picture = noise.EncodePng();
  // Fifteen games with four pictures each make 60 downloads, while the budget in flight holds
  // four. They can all finish only if each one gives its share back when it ends.
  const Http::Limits limits{.replySeconds = 2,
                            .leastAverageBytesPerSecond = 1 << 20,
                            .replyBytes = 4 * picture.size(),
                            .inFlightBytes = 4 * picture.size()};
  Json document = Document(14);
  for (const Json& game : document["games"]) {
    for (const std::string kind : {"coverPhoto", "regular", "round", "icon"}) {
      _cloud.Front().Serve(PathOf(game["id"], kind), {.body = picture});
    }
  }
  // Three replies that bring most of their picture, and then just enough to pass for alive; the next time, all.
  const int trickling[] = {3, 6, 9};
  for (const int gameId : trickling) {
    // The flag is shared because it must outlast this turn of the loop and be changed from a
    // handler whose captures are constant. `exchange` lets exactly one request see true, and later
    // ones get the whole picture at once.
    _cloud.Front().On(PathOf(gameId, "regular"), [&, isFirst = std::make_shared<std::atomic<bool>>(true)](auto&) {
      if (!isFirst->exchange(false)) return LoopbackServer::Response{.body = picture};
      // The pixels take 128 * 128 * 4 = 65,536 bytes, so about 16 KB are left to trickle. At 150
      // bytes a second that takes over 100 seconds, far beyond the two allowed.
      return LoopbackServer::Response{
          .body = picture, .bytesPerSecond = 150, .sentBeforeTrickling = picture.size() * 3 / 4};
    });
  }
  Publish(document);

  const auto isStored = [&](int gameId, const std::string& kind) {
    const std::string name = RemoteTexturesManager::Instance->GetTextureNameForUrl(UrlOf(gameId, kind));
    return FileManager::instance->SharedTextureExists(name);
  };
  // `_phone.Launch` is used directly because `Launch` hands over once the catalogue is ready,
  // which would be too late to set limits for the first downloads.
  _phone.Launch([&](Player& app) {
    Http::SetLimits(limits);
    GoToEmptyStage(app);
    app.WaitUntil([] { return Catalogue().IsReady(); }, "the catalogue");
    WaitForPictures(app);
    for (const Json& game : document["games"]) {
      for (const std::string kind : {"coverPhoto", "regular", "round", "icon"}) {
        const bool isTrickling = kind == "regular" && std::ranges::count(trickling, game["id"].get<int>()) > 0;
        EXPECT_EQ(isStored(game["id"], kind), !isTrickling) << game["id"] << kind;
      }
    }
    EXPECT_THAT(app.TakeErrors(), Contains(HasSubstr("The reply is too slow")));

    // A resume with no time away is enough, since the three failed pictures call for a refresh.
    PauseAndResume(app);
    WaitForPictures(app);
    for (const int gameId : trickling) EXPECT_TRUE(isStored(gameId, "regular")) << gameId;
  });
}

// Game 2 is installed and is passed over. With an interval of 100 seconds, 90 still show game 1
// and 101 show game 3. The next run carries on from 3 and goes round through 4 and 1, and a new
// document starts again at 1.
TEST_F(LibraryDataTest, TheFeaturedGameRotatesAcrossRunsAndSkipsWhatIsInstalled) {
  Json document = Document(4);
  document["regularStructure"]["featured"].update({{"games", {1, 2, 3, 4}}, {"rotationInterval", 100}});
  Publish(document);
  Install(2);
  Launch([](Player& app) {
    // The resume lets the installed games be matched with the document that this launch has just
    // downloaded.
    PauseAndResume(app);
    Clock::Advance(90);
    EXPECT_EQ(FeaturedId(), 1);
    Clock::Advance(11);
    EXPECT_EQ(FeaturedId(), 3);
  });
  Launch([](Player&) {
    EXPECT_EQ(FeaturedId(), 3);
    for (const int next : {4, 1, 3}) {
      Clock::Advance(101);
      EXPECT_EQ(FeaturedId(), next);
    }
  });
  Publish(document);
  Launch([](Player&) { EXPECT_EQ(FeaturedId(), 1); });
}

// The phone here uses Google Play, which rules out game 13 once its entry is erased, and the
// bundle as well. The row of new games therefore shrinks from three to game 5 alone.
TEST_F(LibraryDataTest, FillsTheRowsWithWhatThisStoreHas) {
  Json document = Document(13);
  document["games"][13]["platforms"].erase("googlePlay");
  document["games"].push_back(Game(kBundle));
  document["regularStructure"]["sections"] = {Row({}, "RelatedGames"), Row({}, "Top10"), Row({kBundle, 13, 5}, "New")};
  document["relatedGames"] = {kThisGame, 1, 2, 13, 3};
  // Without the bundle at most nine games remain, too few for a top ten, so the row comes from the
  // fallback list and is cut after ten: 12 down to 3.
  document["top10Games"] = {kBundle, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  document["top10GamesFallback"] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  Publish(document);
  Install(1);
  // The list of installed games takes in a downloaded document only after a resume, or in the next run.
  Launch([](Player&) {});
  Launch([](Player&) {
    EXPECT_EQ(FeaturedId(), 2) << "with every candidate installed, a related game stands in";
    // Game 2 is already featured, 13 is not in this store and this game leaves itself out. Of the
    // remaining two, the installed game 1 goes last.
    EXPECT_THAT(GamesOfRow(0), ElementsAre(3, 1));
    EXPECT_THAT(GamesOfRow(1), ElementsAre(12, 11, 10, 9, 8, 7, 6, 5, 4, 3));
    EXPECT_THAT(GamesOfRow(2), ElementsAre(5));
  });
}

// A later key orders only what the earlier keys leave equal, and games that no key tells apart
// keep the order they came in.
TEST_F(LibraryDataTest, SortsByItsKeysInOrder) {
  Publish(Document(8));
  for (const int gameId : {2, 5}) Install(gameId);
  Launch([](Player&) {
    const std::vector<int> games{1, 2, 3, 4, 5, 6, 7, 8}, others{1, 3, 4, 6, 7, 8};
    EXPECT_THAT(LibraryUtils::SortGameIds(games, {SortType::Installed}), ElementsAre(2, 5, 1, 3, 4, 6, 7, 8));
    EXPECT_THAT(LibraryUtils::SortGameIds(games, {SortType::InstalledRandom}),
                ElementsAre(AnyOf(2, 5), AnyOf(2, 5), 1, 3, 4, 6, 7, 8));
    std::vector<int> mixed = LibraryUtils::SortGameIds(games, {SortType::Uninstalled, SortType::Random});
    // The two installed games are sorted to the end, so cutting to six leaves the uninstalled
    // ones: the same set as `others`, but shuffled.
    mixed.resize(others.size());
    EXPECT_THAT(mixed, AllOf(UnorderedElementsAreArray(others), Ne(others)));
  });
}

TEST_F(LibraryDataTest, NoticesANewlyInstalledGameOnResume) {
  Json document = Document(2);
  document["games"].push_back(Game(kBundle));
  // A bundle counts as installed once its members are. This game is there from the start, so game
  // 2 decides it.
  document["games"].back()["games"] = {kThisGame, 2};
  Publish(document);
  _phone.options.platform = Platform::IOS;
  Launch([&](Player& app) {
    WaitForPictures(app);
    EXPECT_FALSE(Catalogue().IsGameBundleInstalled(kBundle));
    Install(2);
    // The list of installed games is a snapshot that the installation does not touch; the resume
    // renews it, and the feedback mail then carries the new list.
    EXPECT_FALSE(Catalogue().IsGameInstalled(2));
    PauseAndResume(app);
    EXPECT_THAT(Catalogue().GetInstalledGames(), ElementsAre(kThisGame, 2));
    EXPECT_TRUE(Catalogue().IsGameBundleInstalled(kBundle));
    ZumiCloudManager::Instance->SendFeedbackEmail("Ann", "ann@example.com", "Hello", [](const Response&) {});
    app.Settle();
  });
  EXPECT_EQ(_cloud.Requests("send_feedback_email").at(0).fields["installed_games"], Json({kThisGame, 2}));
}

TEST_F(LibraryDataTest, OpeningAGameReportsOnceWhetherAnythingOpened) {
  Json document = Document(4);
  // Game 4 is installed, but no app answers this scheme, so content meant for it ends at the store
  // page, behind the gate.
  document["games"][4]["platforms"]["ios"]["urlScheme"] = "unclaimed";
  Publish(document);
  Install(2);
  Install(4);
  // Game 3 is installed without a command to run, which makes it present but impossible to start.
  DeviceFolder(_phone.Folder()).Install({.packageId = PackageOf(3), .providers = {}});

  enum class Gate { None, Right, Wrong };
  const AppContentData content{.appContent = {7}};
  // An empty `opened` means that nothing may open and the callback must say false. `Gate::None`
  // marks the cases that finish without a gate: installed games that start directly, and failures.
  const struct {
    int gameId;
    const AppContentData* content;
    Gate gate;
    std::string opened, error;
  } cases[] = {
      {1, nullptr, Gate::Right, "details?id=" + PackageOf(1), ""},
      {1, nullptr, Gate::Wrong, "", ""},
      {2, nullptr, Gate::None, PackageOf(2), ""},
      {2, &content, Gate::None, "game2://?", ""},
      {3, nullptr, Gate::None, "", "cannot be started"},
      {4, &content, Gate::Right, "details?id=" + PackageOf(4), ""},
      {99, nullptr, Gate::None, "", "OpenGame: game is null"},
  };
  Launch([&](Player& app) {
    for (const auto& one : cases) {
      // The distance from the start of the array is the index of the case.
      SCOPED_TRACE(&one - cases);
      std::vector<bool> answers;
      Catalogue().OpenGame(one.gameId, true, one.content, [&](bool didOpen) { answers.push_back(didOpen); });
      if (one.gate != Gate::None) {
        EXPECT_THAT(app.TakeOpened(), IsEmpty());
        AnswerMathGate(app, one.gate == Gate::Right);
      }
      // Exactly one answer is demanded, so a callback that is forgotten, or called both at the
      // gate and after it, fails here.
      EXPECT_THAT(answers, ElementsAre(!one.opened.empty()));
      EXPECT_THAT(Text::Join(app.TakeOpened(), " "),
                  one.opened.empty() ? Matcher<std::string>("") : HasSubstr(one.opened));
      if (!one.error.empty()) EXPECT_THAT(app.TakeErrors(), Contains(HasSubstr(one.error)));
    }
  });
}

}  // namespace
}  // namespace zumi
