/*
 * Plays through the snapshot screen on a simulated phone, from the photo left by the game to the
 * saved picture and the next scene. Enter puts the photo in GameData::SnapshotScreenshot and then
 * loads NewSnapshot; the tests tap its buttons and read the result from the gallery folder,
 * Preferences or the loaded scene. The played theme and the stored bag of themes are shared state
 * too, so the test of the themes sets both before it calls Enter.
 */
#include "catalogue/data/library_data_manager.h"
#include "desktop/simulated_phone.h"
#include "game/snapshot/play_next.h"
#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "support/harness.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SnapshotScreen : public testing::Test {
 protected:
  SnapshotScreen() { phone.options.firstScene = "Managers"; }

  // Going through Blank gives a repeated visit a newly loaded screen. The default photo has the
  // shape of a 1080 x 1920 screen: 1080 / 20 = 54 and 1920 / 20 = 96.
  static void Enter(Player& app, Vec2i photoSize = {54, 96}) {
    Scenes::Load("Blank");
    app.Frame();
    app.WaitUntil([] { return LibraryDataManager::Instance->IsReady(); }, "the catalogue");
    GameData::SnapshotScreenshot = Texture::FromPixels(Pixels::Filled(photoSize, Color::FromHex(0xFF0080)));
    Scenes::Load("NewSnapshot");
    app.Frame();
  }

  TestPhone phone;
};

TEST_F(SnapshotScreen, FitsEveryScreenAndTakesNoTapUntilAllHasAppeared) {
  std::vector<Vec2i> screens = kSixScreens;
  screens.insert(screens.end(), {{1080, 1800}, {1080, 2160}, {1920, 1200}, {1280, 1024}});
  for (const Vec2i screen : screens) {
    SCOPED_TRACE(testing::PrintToString(screen));
    phone.options.screen = screen;
    phone.Launch([&](Player& app) {
      // Integer division keeps the photo close to the screen's shape: 1280 x 1024 gives 128 x 102.
      Enter(app, screen / 10);
      app.Step(2.1);
      // At 2.1 seconds the button must still refuse a tap; 1.4 seconds later, at 3.5, the three
      // buttons must accept one.
      EXPECT_FALSE(Driver::IsTouchable(app.Get("PlayNextButton")));
      app.Step(1.4);

      const Rect frame = app.Get("Photo/Frame").WorldBounds();
      EXPECT_THAT(frame.Intersection(app.Get("Photo/Picture").WorldBounds()).Size(), IsNear(frame.width, frame.height));
      for (const char* name : {"PlayNextButton", "SaveButton", "HomeButton"}) {
        const Rect button = app.Get(name).WorldBounds();
        EXPECT_TRUE(Driver::IsTouchable(app.Get(name))) << name;
        EXPECT_THAT(button.Intersection(Screen::Bounds()).Size(), IsNear(button.width, button.height)) << name;
      }

      app.Tap("HomeButton");
      app.WaitForScene("Home");
      EXPECT_FALSE(GameData::SnapshotScreenshot);
    });
  }
}

TEST_F(SnapshotScreen, ProposesTheOtherThemesInTurn) {
  struct Visit {
    std::optional<std::string> stored;  ///< Nothing keeps what the last visit left.
    int played;
    std::string proposed, bagAfter;
  };
  // Flamingo is 0, Llama 1 and Mermaid 2. The played theme leaves the bag before the draw: 2,3
  // with 3 played gives Mermaid and an empty bag. An empty bag is refilled after that step, so
  // with 3 played it gives Flamingo and still holds 1,2,3. A wrong count or an index outside 0 to
  // 3 starts a full bag, while a duplicate just loses one copy: 2,1,1,3 with 1 played leaves 1,3.
  const std::vector<Visit> visits{
      {{}, 0, "Llama", "2,3"},
      {{}, 3, "Mermaid", ""},
      {{}, 0, "Llama", "2,3"},
      {R"({"optionsCount":4,"availableOptions":[]})", 3, "Flamingo", "1,2,3"},
      {R"({"optionsCount":5,"availableOptions":[3]})", 1, "Flamingo", "2,3"},
      {R"({"optionsCount":4,"availableOptions":[3,-1]})", 0, "Llama", "2,3"},
      {R"({"optionsCount":4,"availableOptions":[2,1,1,3]})", 1, "Mermaid", "1,3"},
      {R"({"optionsCount":4,"availableOptions":[4]})", 0, "Llama", "2,3"},
  };
  // The visits share one launch because the second and third rows start from the bag that the row
  // before them left.
  phone.Launch([&](Player& app) {
    for (const Visit& visit : visits) {
      if (visit.stored) Preferences::SetString(SnapshotPlayNextButton::STATE_KEY, *visit.stored);
      GameData::ThemeId = visit.played;
      Enter(app);
      EXPECT_EQ(app.WaitForTouchable("PlayNextButton").GetComponent<Image>()->GetSprite()->Name(), visit.proposed);
      EXPECT_EQ(Preferences::GetString(SnapshotPlayNextButton::STATE_KEY),
                R"({"optionsCount":4,"availableOptions":[)" + visit.bagAfter + "]}");
    }
    app.Tap("PlayNextButton");
    app.WaitForScene("SelectTheme");
    app.Step(0.6);
    EXPECT_THAT(CenterOf(app.Get("Llama")), IsNear(540, 960));
  });
}

TEST_F(SnapshotScreen, KeepsTheSaveButtonUntilThePhotoIsInTheGallery) {
  phone.Launch([&](Player& app) {
    Enter(app);
    const auto tapSave = [&] {
      app.Tap("SaveButton");
      app.Settle();
    };
    app.Phone().SetGalleryPermission(Gallery::Permission::Denied);
    tapSave();
    app.Phone().SetGalleryPermission(Gallery::Permission::Granted);
    // A plain file under the album's name makes this save fail although permission is granted. The
    // denied tap before it must log nothing, since one error is expected for both.
    ASSERT_TRUE(Files::Write(phone.Folder() / "gallery" / "Zumi Cupcakes", "a file where the album belongs"));
    tapSave();
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("could not be saved")));
    EXPECT_THAT(app.TakeSaved(), IsEmpty());
    EXPECT_FALSE(app.Find("SavedTick"));

    Files::Delete(phone.Folder() / "gallery" / "Zumi Cupcakes");
    tapSave();
    EXPECT_TRUE(app.Find("SavedTick"));
    EXPECT_FALSE(app.Find("SaveButton"));
    const std::vector<std::string> saved = app.TakeSaved();
    ASSERT_THAT(saved, ElementsAre(testing::ContainsRegex("/Zumi Cupcakes/6[34][0-9]{16}\\.png$")));
    EXPECT_EQ(Pixels::Decode(*Files::Read(saved[0])).value().At(5, 5), Color::FromHex(0xFF0080));
  });
}

TEST_F(SnapshotScreen, ASaveThatFailsToEncodeLeavesTheButtonForAnotherTap) {
  phone.Launch([&](Player& app) {
    Enter(app);
    const TexturePtr photo = GameData::SnapshotScreenshot;
    app.WaitForTouchable("SaveButton");
    // This photo has the right size but throws once its pixels are asked for, so the failure falls
    // inside the save.
    GameData::SnapshotScreenshot =
        Texture::FromPainter(photo->Size(), []() -> Pixels { throw std::runtime_error("the memory ran out"); });
    app.Tap("SaveButton");
    app.Settle();
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("the memory ran out")));
    EXPECT_THAT(app.TakeSaved(), IsEmpty());

    GameData::SnapshotScreenshot = photo;
    // The photo's name is the local time in ticks of 100 ns since the year 1, here taken a few frames after this.
    setenv("TZ", "UTC", 1);
    Clock::Set(1'767'225'600'000);
    // 123 microseconds are 1230 ticks, the lower bound below. The upper bound of 10,000,000 ticks
    // is one second, room for the frames that pass before the photo is named.
    Clock::Advance(0.000'123);
    app.Tap("SaveButton");
    app.Settle();
    const std::vector<std::string> saved = app.TakeSaved();
    ASSERT_THAT(saved, ElementsAre(testing::ContainsRegex("/Zumi Cupcakes/[0-9]+\\.png$")));
    const std::int64_t ticks = std::stoll(std::filesystem::path(saved[0]).stem().string()) - 639'028'224'000'000'000;
    EXPECT_THAT(ticks, testing::AllOf(testing::Gt(1230), testing::Lt(10'000'000)));
    EXPECT_NE(ticks % 10'000, 0) << "the name is finer than a millisecond";
    EXPECT_TRUE(app.Find("SavedTick"));
  });
}

TEST_F(SnapshotScreen, SavesOnceWhenTheChildTapsTwiceAndLeaves) {
  phone.Launch([](Player& app) {
    Enter(app);
    app.WaitForTouchable("HomeButton");
    for (const char* name : {"SaveButton", "SaveButton", "HomeButton"}) {
      // Raw presses, with no step of the app asked for between them, put the second save and the
      // way home right behind the first tap. Settle later lets a running save finish, so that a
      // second file would be counted.
      Input::Press(CenterOf(app.Get(name)));
      Input::Release();
    }
    app.WaitForScene("Home");
    app.Settle();
    EXPECT_EQ(app.TakeSaved().size(), 1u);
  });
}

}  // namespace
}  // namespace zumi
