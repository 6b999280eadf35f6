/*
 * Plays the catalogue screen as a user meets it: from the button on Home through rows and tiles to
 * a game's page, its cover and video, the gate and the store, and back. Most tests publish a
 * document, spoil or delay some pictures on the server, launch, and then compare what the images
 * show with the texture names that belong to the addresses. Pictures are stored under those names
 * and outlive a launch, so some tests use a first launch to fill the storage. Logged errors are
 * checked closely as well, since a failed picture should be reported without flooding the log.
 */
#include "catalogue/catalogue_fixture.h"
#include "catalogue/remote_textures/remote_textures_manager.h"
#include "catalogue/screen/library_game_item.h"
#include "catalogue/screen/library_games_scroll.h"
#include "catalogue/screen/library_manager.h"
#include "driver/hostile_media.h"
#include "platform/core/files.h"
#include "platform/device/screen.h"
#include "platform/media/audio_source.h"
#include "platform/media/pixels.h"
#include "platform/media/video_player.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "shell/empty_stage.h"
#include "shell/sound/background_music.h"
#include "shell/utils/text.h"
#include "storage/file_manager.h"
#include "support/held_workers.h"

namespace zumi {
namespace {

using namespace testing;

class LibraryScreenTest : public CatalogueTest {
 protected:
  // With `Additive` the scene underneath stays loaded, while `Single` replaces it. The half second
  // lets the opened screen come to rest before anything is tapped.
  static void Open(Player& app, LoadSceneMode mode = LoadSceneMode::Additive) {
    LibraryManager::OpenScene(LibraryType::Regular, mode);
    app.WaitForScene("Library");
    app.Step(0.5);
  }

  // Rows are counted as they are on screen, not as in the document: a section with nothing to show
  // has no row, and the ones after it move up.
  static std::vector<Ref<LibraryGameItem>> TilesOfRow(int row) {
    return Scenes::FindComponents<LibraryGamesScroll>().at(row)->GetNode().GetComponentsInChildren<LibraryGameItem>();
  }
  static std::vector<int> GamesOfRow(int row) {
    std::vector<int> gameIds;
    for (const auto& tile : TilesOfRow(row)) gameIds.push_back(tile->Game()->id);
    return gameIds;
  }
  static Node& TileOf(int gameId, int row = 0) {
    for (const auto& tile : TilesOfRow(row)) {
      if (tile->Game()->id == gameId) return tile->GetNode();
    }
    throw std::runtime_error("no tile of game " + std::to_string(gameId));
  }

  /// Swipes the list up, with the finger on the rows, until the tile is in view.
  static void ScrollToAndTap(Player& app, const Node& tile) {
    // After 30 swipes it stops trying and taps all the same, so a tile that cannot be reached
    // shows up as a failure in the caller and not as an endless loop.
    for (int swipe = 0; swipe < 30 && !Driver::IsTouchable(tile); ++swipe) {
      app.Down(Screen::Bounds().At({0.5f, 0.1f}));
      app.MoveTo(Screen::Bounds().At({0.5f, 0.5f}), 0.1);
      // The finger rests before it lifts, so that it leaves the list without any speed.
      app.Step(0.3);
      app.Up();
    }
    app.Step(0.5);
    app.TapAt(CenterOf(tile));
  }

  /// The name of the sprite that an image shows in full, or empty text.
  static std::string ShownBy(const Node& node) {
    // Only an alpha of exactly 1 counts, so a picture that is still fading in, or has been faded
    // out, is reported as not shown.
    const Ref<Image> image = node.GetComponent<Image>();
    return node.IsActiveInHierarchy() && image->GetSprite() && image->GetColor().a == 1 ? image->GetSprite()->Name()
                                                                                        : "";
  }
  static std::string ShownOn(const Node& tile) { return ShownBy(*tile.Find("Frame/Picture")); }
  std::string NameOf(int gameId, const char* kind) const {
    return RemoteTexturesManager::Instance->GetTextureNameForUrl(UrlOf(gameId, kind));
  }
  static VideoPlayer& VideoOf(Player& app, const std::string& owner) {
    return *app.Get(owner + "/Video").GetComponent<VideoPlayer>();
  }
  static bool IsMusicMuted() { return BackgroundMusic::instance->GetComponent<AudioSource>()->IsMuted(); }
};

// With the settings cleared the shipped catalogue is used, which is where games 102 and 104 come
// from. Dino dig is installed with a command that runs, so its page offers to play, while game 104
// has to go through the gate to the store.
TEST_F(LibraryScreenTest, LeadsFromHomeToAGamesStorePageAndBack) {
  _phone.settings.clear();
  DeviceFolder(_phone.Folder()).Install({.packageId = "vev.avudodevo.dinodig", .providers = {}, .command = {"true"}});
  _phone.Launch([](Player& app) {
    app.Tap("MoreGamesButton");
    app.WaitFor("RegularFeaturedSection");
    VideoPlayer& headerVideo = VideoOf(app, "RegularFeaturedSection");
    app.WaitUntil([&] { return headerVideo.IsPlaying(); }, "the header's video");
    EXPECT_TRUE(IsMusicMuted());
    EXPECT_THAT(app.TakeSounds(), Contains("ZUMI_Voice_8"));
    app.Tap("CallToAction");
    // A page that opens over the screen stops the header's video, and closing the page lets it go
    // on.
    EXPECT_FALSE(headerVideo.IsPlaying());
    app.Tap("Close");
    EXPECT_TRUE(headerVideo.IsPlaying());

    ScrollToAndTap(app, TileOf(104, 5));
    EXPECT_FALSE(headerVideo.IsPlaying());
    app.WaitUntil([&] { return VideoOf(app, "LibraryGameWindow").Time() > 0.5; }, "the page's video");
    EXPECT_THAT(app.Texts(), IsSupersetOf({"Get it", "Exploring", "Looking closely", "Feelings"}));
    app.Tap("CallToAction");
    EXPECT_THAT(app.TakeOpened(), IsEmpty());
    AnswerMathGate(app);
    EXPECT_THAT(app.TakeOpened(), ElementsAre(EndsWith("/store/apps/details?id=vev.avudodevo.oceanfriends")));
    app.Tap("Close");

    ScrollToAndTap(app, TileOf(102, 5));
    EXPECT_EQ(app.TextOf("CallToAction"), "Play");
    // The page before this one belonged to game 104. Neither its skills nor its video may still be
    // visible on the page of a game that has none of them.
    EXPECT_THAT(app.Texts(), Not(Contains("Feelings")));
    EXPECT_EQ(app.Get("LibraryGameWindow/Video").GetComponent<RawImage>()->GetColor().a, 0);
    app.Tap("CallToAction");
    EXPECT_THAT(app.TakeOpened(), ElementsAre("vev.avudodevo.dinodig"));

    // A single press has to leave the whole catalogue, page included, and give the music back.
    app.Back();
    EXPECT_THAT(app.SceneNames(), ElementsAre("Home"));
    EXPECT_FALSE(IsMusicMuted());
    EXPECT_THAT(app.TakeOpened(), IsEmpty()) << "the key must not also ask whether to quit";
    EXPECT_NE(ShownBy(app.Get("MoreGamesButton/Picture")), "");
  });
}

// The bundle is opened on iOS and in German, on each of the screen shapes, since the longer texts
// and the narrow screens are what the layout has to cope with.
TEST_F(LibraryScreenTest, ABundlesPageOpensOnEveryScreen) {
  _phone.settings.clear();
  _phone.options.platform = Platform::IOS;
  _phone.options.locale = "de_DE";
  for (const Vec2i screen : kSixScreens) {
    SCOPED_TRACE(PrintToString(screen));
    _phone.options.screen = screen;
    Launch([](Player& app) {
      Open(app);
      for (const Ref<Node>& viewport : app.FindAll("Viewport")) {
        const Rect bounds = viewport->WorldBounds();
        EXPECT_NEAR(bounds.Max().x, Screen::Width(), 1);
        // World coordinates grow upwards, so the lower edge of the viewport must lie at or below
        // that of its tiles.
        EXPECT_LE(bounds.y, viewport->Find("Tiles/Tile")->WorldBounds().y) << viewport->Path() << " cuts its tiles off";
      }
      ScrollToAndTap(app, TileOf(kBundle, 3));
      EXPECT_EQ(app.TextOf("CallToAction"), "Paket holen");
      EXPECT_EQ(app.Get("Games").ChildCount(), 4);
      // Channel 0 is silenced first, so any sound found on it after the tap must have been started
      // by the gate.
      SoundManager::instance->Stop(0);
      app.Tap("CallToAction");
      EXPECT_FALSE(SoundManager::instance->IsPlaying(0)) << "the gate must not sound on a muted channel";
      AnswerMathGate(app);
      EXPECT_THAT(app.TakeOpened(), ElementsAre(HasSubstr("/app/id")));
    });
  }
}

TEST_F(LibraryScreenTest, RowsOrderAndMarkTheirTiles) {
  Json document = Document(8);
  // Game 2 is new and a choice, game 3 is a choice and in the top ten, and game 4 is only in the
  // top ten. The badges expected below show the order of rank: new, choice, top ten.
  document["games"][2].update({{"isNew", true}, {"isEditorChoice", true}});
  document["games"][3]["isEditorChoice"] = true;
  // Game 8 is installed and 7 is not, so the first bundle counts as owned and the second does not.
  for (const auto& [bundleId, member] : {std::pair{kBundle, 8}, {kBundle + 1, 7}}) {
    document["games"].push_back(Game(bundleId));
    document["games"].back()["games"] = {member};
  }
  document["top10GamesFallback"] = {4, 2, 3};
  // Five sections give three rows. The second holds only the owned bundle and the third holds
  // nothing, so the top ten becomes row 1 and the last section row 2.
  document["regularStructure"]["sections"] = {Row({1, 2, 3, 4, 5, 6, 7, 8}), Row({kBundle}), Row({}),
                                              Row({}, "Top10", "Numbered"), Row({1, kBundle, kBundle + 1})};
  // Only {0} may be filled in; the other marks must reach the title as they are and must not be
  // taken for arguments.
  document["localizationTexts"][0]["value"] = "{1} {0} %s";
  Publish(document);
  Install(8);
  _phone.options.platform = Platform::IOS;
  Launch([](Player& app) {
    Open(app);
    // Game 1 moves behind the other uninstalled games because it is already featured, and the
    // installed game 8 goes last of all.
    EXPECT_THAT(GamesOfRow(0), ElementsAre(2, 3, 4, 5, 6, 7, 1, 8)) << "the featured game makes way";
    EXPECT_THAT(GamesOfRow(2), ElementsAre(kBundle + 1, 1));
    EXPECT_EQ(app.TextOf("NumberedGamesScroll/Title"), "{1} Here %s");
    EXPECT_EQ(ShownBy(*TileOf(3, 1).Find("Number")), "3");
    for (const auto& [gameId, badge] : {std::pair{2, "badge_new"}, {3, "badge_choice"}, {4, "badge_top10"}, {5, ""}}) {
      EXPECT_EQ(ShownBy(*TileOf(gameId).Find("Badge")), badge);
    }
    EXPECT_TRUE(TileOf(8).Find("Play")->IsActiveSelf());
    EXPECT_FALSE(TileOf(7).Find("Play")->IsActiveSelf());
  });
}

TEST_F(LibraryScreenTest, ThisGamesOwnPageReturnsToTheSceneThatTheScreenReplaced) {
  Json document = Document(1);
  document["regularStructure"]["sections"] = Json::array({Row({kThisGame})});
  Publish(document);
  Launch([](Player& app) {
    // The screen replaces Blank here, so leaving it has to load Blank again. The second opening is
    // refused with one error and must not disturb the memory of where to return.
    Open(app, LoadSceneMode::Single);
    LibraryManager::OpenScene(LibraryType::Regular, LoadSceneMode::Additive);
    EXPECT_THAT(app.TakeErrors(), SizeIs(1));
    app.Tap("Tile");
    app.Tap("CallToAction");
    app.WaitForScene("Blank");
    EXPECT_THAT(app.TakeOpened(), IsEmpty());
    EXPECT_FALSE(LibraryManager::IsSceneOpen());
  });
}

// A tile holds its picture while it is in view, and a picture that nothing holds any longer leaves
// memory after a while. References taken outside the scene count too.
TEST_F(LibraryScreenTest, OnlyPicturesInViewStayInMemory) {
  Publish(Document(20));
  Launch([&](Player& app) {
    const auto isInMemory = [&](int gameId) {
      return FileManager::instance->IsSharedTextureInMemory(NameOf(gameId, "regular"));
    };
    const auto scrollTo = [&](float position, double thenWait) {
      app.Get("Scroll").GetComponent<ScrollView>()->SetHorizontalNormalizedPosition(position);
      app.Step(thenWait);
    };
    WaitForPictures(app);
    // The extra reference stands for a user outside the screen. It must keep game 3 in memory
    // through every scroll and after the screen has closed.
    LibraryManager::IncrementTextureOutsideOfSceneRefCount(NameOf(3, "regular"));
    Open(app);
    EXPECT_FALSE(isInMemory(20));
    scrollTo(1, 1.5);
    scrollTo(0, 1);
    EXPECT_NE(ShownOn(TileOf(2)), "");
    scrollTo(1, 2.5);
    // After 2.5 seconds at the far end, game 2 has been let go, game 3 is kept by its extra
    // reference and game 20 is in view.
    EXPECT_THAT((std::vector{isInMemory(2), isInMemory(3), isInMemory(20)}), ElementsAre(false, true, true));

    // The screen closes 0.02 seconds after the jump, when pictures for the tiles that came into
    // view may still be loading. Those must not stay behind once their tiles are gone.
    scrollTo(0, 0.02);
    app.Back();
    app.Settle();
    app.Step(0.1);
    for (int gameId = 1; gameId <= 20; ++gameId) EXPECT_EQ(isInMemory(gameId), gameId == 3) << gameId;

    Open(app);
    EXPECT_TRUE(isInMemory(2));
    Scenes::Load("Blank");
    app.Step(0.1);
    EXPECT_FALSE(isInMemory(2)) << "a screen that another scene replaces gives its pictures back too";
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Please use the method CloseScene")));
  });
}

TEST_F(LibraryScreenTest, ABadPictureLeavesOnlyItsOwnTileEmpty) {
  Json document = Document(6);
  document["regularStructure"]["sections"] = {Row({2, 3, 4}), Row({5, 6})};
  const std::string whole = Pixels::Filled({64, 64}, Color::White()).EncodePng();
  Files::Write(_phone.Folder() / "private.png", whole);
  // The file exists and holds a whole picture, so an empty tile shows that the address was refused
  // and not that the picture was bad.
  document["games"][5]["regularUrl"] = "file://" + (_phone.Folder() / "private.png").string();
  Publish(document);
  _cloud.Front().Serve(PathOf(2, "regular"), {.status = 404});
  _cloud.Front().Serve(PathOf(3, "regular"), {.body = whole.substr(0, whole.size() / 2)});
  // The picture is tiny in bytes and valid, but 8193 pixels wide, so it is refused for its
  // dimensions.
  _cloud.Front().Serve(PathOf(4, "regular"), {.body = Pixels::Filled({8193, 1}, Color::White()).EncodePng()});
  Launch([&](Player& app) {
    WaitForPictures(app);
    Open(app);
    for (const auto& [gameId, row] : {std::pair{2, 0}, {3, 0}, {4, 0}, {5, 1}}) {
      EXPECT_EQ(ShownOn(TileOf(gameId, row)), "") << gameId;
    }
    EXPECT_EQ(ShownOn(TileOf(6, 1)), NameOf(6, "regular"));
    // A picture that arrived and was refused is named once, with the reason; one that did not arrive also by its tile.
    const std::vector<std::string> errors = app.TakeErrors();
    // The two tile errors belong to games 2 and 5, whose pictures never arrived. The address of
    // game 2 appears twice, once for the download and once for the tile.
    EXPECT_THAT(errors, Contains(HasSubstr("AssignTextureToImage Error")).Times(2));
    EXPECT_THAT(errors, Contains(HasSubstr(UrlOf(2, "regular"))).Times(2));
    for (const int gameId : {3, 4}) EXPECT_THAT(errors, Contains(HasSubstr(UrlOf(gameId, "regular"))).Times(1));
  });
}

// A stored file that exists but cannot be decoded has to be deleted, fetched and stored again,
// both when this app keeps the files and when an installed sibling does.
TEST_F(LibraryScreenTest, DamagedPicturesAreFetchedAgainAndShownWhoeverHoldsThem) {
  Publish(Document(3));
  const auto pictureFiles = [folder = _phone.Folder()] {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("RT_")) files.push_back(entry.path());
    }
    return files;
  };
  const auto damageAll = [&] {
    for (const auto& file : pictureFiles()) {
      const std::string picture = *Files::Read(file);
      // Half of the file keeps its name and its beginning, so a mere check for existence still
      // finds the picture, and only decoding shows the damage.
      ASSERT_TRUE(Files::Write(file, picture.substr(0, picture.size() / 2)));
    }
  };
  const auto decodes = [&](const std::string& name) {
    const std::vector<std::filesystem::path> files = pictureFiles();
    const auto file = std::ranges::find(files, std::filesystem::path(name + ".png"), &std::filesystem::path::filename);
    return file != files.end() && Pixels::Decode(*Files::Read(*file));
  };

  for (const bool isHeldBySibling : {false, true}) {
    SCOPED_TRACE(isHeldBySibling ? "a sibling holds the pictures" : "this app holds the pictures");
    const DeviceFolder device(_phone.Folder());
    // The second turn must not find the pictures of the first, or nothing would be downloaded into
    // the sibling's folder.
    Files::DeleteFolder(device.Root());
    if (isHeldBySibling) {
      const std::string holder = "vev.avudodevo.holder";
      device.Install({.packageId = holder});
      Files::Write(device.FilesFolder(holder) / "SharedFiles" / "exists.txt", "");
    }
    Launch(WaitForPictures);
    // This game and three others, with four pictures each, make 16.
    ASSERT_THAT(pictureFiles(), SizeIs(16));
    damageAll();
    const std::size_t requests = PictureRequestCount();

    Launch([&](Player& app) {
      Open(app);
      app.WaitUntil(
          [] {
            return std::ranges::none_of(TilesOfRow(0),
                                        [](const auto& tile) { return ShownOn(tile->GetNode()).empty(); });
          },
          "the row's pictures");
      // Showing the picture is not enough; the file must have been replaced by a whole one, or the
      // next launch would fail in the same way.
      for (const auto& tile : TilesOfRow(0)) EXPECT_TRUE(decodes(ShownOn(tile->GetNode())));
      // Through a sibling, a load that fails also names the provider it went to.
      EXPECT_THAT(app.TakeErrors(),
                  AllOf(Contains(HasSubstr("] is deleted: ")).Times(Ge(3)),
                        Each(AnyOf(HasSubstr("] is deleted: "), StartsWith("GetTexture2DAsync: texture name[")))));
    });
    // The row has three tiles, so at least three pictures must have been asked of the server once
    // more.
    EXPECT_GE(PictureRequestCount(), requests + 3);

    damageAll();
    Launch([&](Player& app) {
      Scenes::Load("Home");
      // The button may not exist yet, so `Find` comes first and `Get` runs only when there is
      // something to get.
      app.WaitUntil([&] { return app.Find("MoreGamesButton") && !ShownBy(app.Get("MoreGamesButton/Picture")).empty(); },
                    "the more-games button's picture");
      EXPECT_TRUE(decodes(ShownBy(app.Get("MoreGamesButton/Picture"))));
      const auto deleted = HasSubstr("] is deleted: ");
      if (isHeldBySibling) {
        // Home needs one stored picture, so exactly one deletion is reported, plus the line that
        // names the sibling as provider.
        EXPECT_THAT(app.TakeErrors(), ElementsAre(deleted, StartsWith("GetTexture2DAsync: texture name[")));
      } else {
        EXPECT_THAT(app.TakeErrors(), ElementsAre(deleted));
      }
    });
  }
}

// The pictures are cheap to send but costly to decode: one is a JPEG with 100,000 scans, the other
// a single pixel followed by 990 text chunks. They have to be refused by their structure, before
// the work is done.
TEST_F(LibraryScreenTest, RefusesAPictureThatWouldCostTooMuchToDecodeWithOneLineAndKeepsNothingOfIt) {
  const std::pair<std::string, const char*> pictures[] = {
      {HostileMedia::RepeatedScanJpeg({1920, 1080}, 100'000), "more than 100 scans"},
      {HostileMedia::WithTextChunks(Pixels::Filled({1, 1}, Color::White()).EncodePng(), 990, 8'000'000),
       "990 extra chunks"},
  };
  for (const auto& [picture, reason] : pictures) {
    SCOPED_TRACE(reason);
    Files::DeleteFolder(DeviceFolder(_phone.Folder()).Root());
    Publish(Document(2));
    // The more-games button's picture, and a tile's.
    _cloud.Front().Serve(PathOf(1, "round"), {.body = picture});
    _cloud.Front().Serve(PathOf(2, "regular"), {.body = picture});
    const auto refusalOf = [&](int gameId, const char* kind) {
      return AllOf(StartsWith("DownloadTexture: error["), HasSubstr(reason), EndsWith(UrlOf(gameId, kind) + "]"));
    };

    // The whole tile of game 1 serves as a control: it shows that the screen works and that only
    // the refused pictures are absent.
    const auto showsNothing = [&](Player& app) {
      Scenes::Load("Home");
      app.WaitForTouchable("MoreGamesButton");
      WaitForPictures(app);
      app.Settle();
      EXPECT_EQ(ShownBy(app.Get("MoreGamesButton/Picture")), "");
      Open(app);
      app.Settle();
      EXPECT_EQ(ShownOn(TileOf(2)), "");
      EXPECT_NE(ShownOn(TileOf(1)), "");
      EXPECT_FALSE(FileManager::instance->SharedTextureExists(NameOf(1, "round")));
      EXPECT_FALSE(FileManager::instance->SharedTextureExists(NameOf(2, "regular")));
    };
    // Nothing of a refused picture is stored, so the second launch asks again and must log the
    // same two lines. The exact match also rules out a second line from the button or the tile.
    for (int launch = 0; launch < 2; ++launch) {
      Launch([&](Player& app) {
        showsNothing(app);
        EXPECT_THAT(app.TakeErrors(), UnorderedElementsAre(refusalOf(1, "round"), refusalOf(2, "regular")));
      });
    }
    // As an earlier version of the game would have kept it.
    const std::string name = "RT_" + Utils::CalculateMD5Hash(UrlOf(1, "round")) + ".png";
    const Files::Path shared = DeviceFolder(_phone.Folder()).FilesFolder("vev.avudodevo.cupcakes") / "SharedFiles";
    // The picture is put straight into this app's shared folder under the name that its address
    // leads to, which passes by the check made on downloads. The check on loading then has to
    // catch it and delete the file.
    ASSERT_TRUE(Files::Write(shared / name, picture));
    Launch([&](Player& app) {
      showsNothing(app);
      EXPECT_THAT(app.TakeErrors(), Contains(AllOf(HasSubstr("] is deleted: "), HasSubstr(reason))));
    });
  }
}

// The first launch stores the pictures, so Home has nothing to download and only the decoding is
// left to wait for.
TEST_F(LibraryScreenTest, TheMoreGamesButtonDecodesItsStoredPictureOffTheMainThread) {
  Publish(Document(2));
  Launch(WaitForPictures);
  for (const bool isLeftAtOnce : {false, true}) {
    SCOPED_TRACE(isLeftAtOnce ? "Home is left while the picture waits" : "Home stays");
    Launch([&](Player& app) {
      // While the workers are held no decoding can finish on them, so a picture that shows within
      // the next second must have been decoded on the main thread.
      HeldWorkers held;
      Scenes::Load("Home");
      app.WaitForTouchable("MoreGamesButton");
      app.Step(1);
      EXPECT_EQ(ShownBy(app.Get("MoreGamesButton/Picture")), "") << "the picture was decoded on the main thread";
      // Home is gone before the workers go on, so the decoded picture comes back to a button that
      // no longer exists and must be dropped quietly.
      if (isLeftAtOnce) Scenes::Load("Blank");
      app.Frame();
      held.Release();
      if (isLeftAtOnce) return app.Settle();
      app.WaitUntil([&] { return !ShownBy(app.Get("MoreGamesButton/Picture")).empty(); }, "the picture");
    });
  }
}

// The cover of game 2 is still on its way when its page closes and that of game 3 opens. Once
// released it arrives last, and the page must still show the cover it now belongs to.
TEST_F(LibraryScreenTest, ALateCoverDoesNotShowOnAnotherGamesPage) {
  Publish(Document(3));
  HoldBack(2, "coverPhoto");
  Launch([&](Player& app) {
    Open(app);
    app.TapAt(CenterOf(TileOf(2)));
    app.WaitFor("LibraryGameWindow/Cover/TextureLoading");
    app.Tap("Close");
    app.TapAt(CenterOf(TileOf(3)));
    ReleaseServer(app);
    app.Settle();
    app.Step(0.5);
    EXPECT_EQ(ShownBy(app.Get("LibraryGameWindow/Cover/Picture")), NameOf(3, "coverPhoto"));
  });
}

TEST_F(LibraryScreenTest, ALateCoverDoesNotHideAVideoThatHasStarted) {
  Json document = Document(2);
  document["games"][2]["videoUrl"] = _cloud.Service().Url() + "/videos/rocket_ride.mp4";
  Publish(document);
  HoldBack(2, "coverPhoto");
  Launch([&](Player& app) {
    Open(app);
    app.TapAt(CenterOf(TileOf(2)));
    const Node& cover = app.Get("LibraryGameWindow/Cover/Picture");
    app.WaitUntil([&] { return VideoOf(app, "LibraryGameWindow").Time() > 0.5; }, "the video");
    ReleaseServer(app);
    // Waiting for the sprite proves that the late cover has arrived. The half second after that
    // would give a fade-in time to finish, so an empty result means that the cover stays hidden.
    app.WaitUntil([&] { return cover.GetComponent<Image>()->GetSprite() != nullptr; }, "the cover");
    app.Step(0.5);
    EXPECT_EQ(ShownBy(cover), "");
  });
}

// `Launch` would wait for a catalogue that never gets ready, so the stage is entered by hand.
// After 2.8 seconds Home is still waiting; at 4.0 it has given up with one error, and its button
// is there but cannot be touched.
TEST_F(LibraryScreenTest, HomeWaitsThreeSecondsForTheCatalogueAndItsButtonWaitsLonger) {
  _cloud.Script("get_library", {.hangs = true});
  _phone.Launch([](Player& app) {
    GoToEmptyStage(app);
    Scenes::Load("Home");
    app.Step(2.8);
    EXPECT_FALSE(app.Find("MoreGamesButton"));
    app.Step(1.2);
    EXPECT_FALSE(Driver::IsTouchable(app.Get("MoreGamesButton")));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("MAX_TIME_TO_WAIT")));
  });
}

// No other scene has run before this one, so the screen has to bring up the managers itself, and
// its back button leads to Home because there is nothing underneath to return to. The one error
// tells that `OpenScene` was bypassed.
TEST_F(LibraryScreenTest, OpenedByItselfInTheEditorItStartsTheManagers) {
  _phone.settings.clear();
  _phone.options.platform = Platform::Editor;
  _phone.options.firstScene = "Library";
  _phone.Launch([](Player& app) {
    app.WaitFor("Tile");
    app.Tap("BackButton");
    app.WaitForScene("Home");
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Please use the method OpenScene")));
  });
}

}  // namespace
}  // namespace zumi
