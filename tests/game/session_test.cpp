/*
 * Plays whole sessions from the menu to the saved photo, and checks what holds across all themes
 * and screens: sizes of touch targets, and the pictures and sounds that the data refers to. The
 * parameterised case bakes one recipe per screen and compares the cupcake in the kitchen with the
 * one in the photo, by sprite names and by colour. The other cases walk through the screens with a
 * Baker or read the panels' data directly. Their steps follow the order of the game, since a
 * target has to be measured while its screen is up.
 */
#include <fmt/format.h>
#include <glm/vec4.hpp>

#include "game/decorating/item_user.h"
#include "game/kitchen_test.h"
#include "game/snapshot/play_next.h"
#include "game/snapshot/pre_snapshot_manager.h"
#include "platform/device/screen.h"
#include "platform/media/pixels.h"
#include "shell/sound/sound_manager.h"

namespace zumi {
namespace {

// One parameter of WholeSession: the screen to launch on, and the theme and recipe to bake with.
struct Session {
  Vec2i screen;
  GameTheme theme;
  Baker::Recipe recipe;
};

Pixels ReadPicture(const Files::Path& file) { return Pixels::Decode(Files::Read(file).value).value(); }

/// The mean colour around a world point.
glm::vec4 ColorAround(const Pixels& picture, Vec2 point) {
  // Samples run from -8 to 7 in both directions, which makes 256 pixels and evens out fine detail.
  constexpr int kReach = 8;
  glm::vec4 sum(0);
  for (int y = -kReach; y < kReach; ++y) {
    for (int x = -kReach; x < kReach; ++x) {
      // World y grows upwards while picture rows count from the top: in a picture 2000 high, a
      // point at y 300 lies in row 1700.
      const Color color = picture.At(point.x + x, picture.size.y - point.y + y);
      sum += glm::vec4(color.r, color.g, color.b, 1);
    }
  }
  // The fourth component has counted the samples, so this division gives the mean and sets alpha
  // to 1, which keeps alpha out of later distances.
  return sum / sum.a;
}

class WholeSession : public testing::TestWithParam<Session> {};

TEST_P(WholeSession, EndsWithTheDecoratedCupcakeInTheGallery) {
  const Session& session = GetParam();
  TestPhone phone;
  phone.options.screen = session.screen;
  phone.Launch([&](Player& app) {
    Baker baker(app);
    app.Tap("PlayButton");
    baker.ChooseTheme(session.theme);
    baker.Bake(session.recipe);

    const auto item = [&](const char* folder, int number) {
      // For example, Unicorn with flavour 2 gives Themes/3/02Cakes/item_02.
      return fmt::format("Themes/{}/{}/item_{:02}", static_cast<int>(session.theme), folder, number);
    };
    // The cake has no choice of its own; its number is that of the flavour.
    EXPECT_EQ(SpriteOf(app, "CupCake/Cake"), item("02Cakes", session.recipe.flavour));
    EXPECT_EQ(SpriteOf(app, "CupCake/Cup"), item("03Cups", session.recipe.cup));
    EXPECT_EQ(SpriteOf(app, "CupCake/Plate"), item("04Plates", session.recipe.plate));
    EXPECT_EQ(SpriteOf(app, "CupCake/Frosting"), item("05Frostings", session.recipe.frosting));
    EXPECT_EQ(app.FindAll("Toppings/Sprinkle").size(), session.recipe.sprinkles.size());

    // The picture and the transform are both taken before the scene changes, because the cupcake
    // then stands elsewhere.
    app.Shot(phone.Folder() / "kitchen.png");
    const Affine inKitchen = app.Get("CupCake").LocalToWorld();
    app.WaitForScene("PreSnapshot");
    app.Step(0.5);
    const Affine inPhoto = app.Get("CupCake").LocalToWorld();
    EXPECT_NEAR(inPhoto.x, Screen::Width() / 2, 1);
    // The cupcake may move between the scenes but has to keep its size.
    EXPECT_NEAR(inPhoto.a, inKitchen.a, 1e-3);

    const Pixels kitchen = ReadPicture(phone.Folder() / "kitchen.png"), photo = ReadPicture(baker.SavePhoto());
    // The spots are looked up by screen coordinates, so a photo of another size would make the
    // colours below meaningless.
    ASSERT_EQ(photo.size, session.screen);
    // Spots are given in the cupcake's own coordinates, and each picture maps them with its own
    // transform. The same detail is thus compared although its place on the screen differs.
    const std::map<std::string, Vec2> spots{
        {"plate", {-190, 0}}, {"cup", {0, 100}}, {"frosting", {0, 340}}, {"sprinkle", {-110, 400}}};
    for (const auto& [what, spot] : spots) {
      EXPECT_LT(glm::distance(ColorAround(photo, inPhoto.Point(spot)), ColorAround(kitchen, inKitchen.Point(spot))),
                0.06f)
          << what;
    }
    baker.PlayNext();
  });
}

INSTANTIATE_TEST_SUITE_P(SixScreens, WholeSession,
                         testing::Values(Session{kSixScreens[0], GameTheme::Flamingo, {0, 0, 0, 0, {0, 6}}},
                                         Session{kSixScreens[1], GameTheme::Llama, {3, 7, 5, 7, {1, 9}}},
                                         Session{kSixScreens[2], GameTheme::Mermaid, {7, 2, 1, 3, {2, 7}}},
                                         Session{kSixScreens[3], GameTheme::Unicorn, {2, 4, 3, 1, {0, 8}}},
                                         Session{kSixScreens[4], GameTheme::Llama, {5, 1, 2, 4, {5, 6}}},
                                         Session{kSixScreens[5], GameTheme::Unicorn, {6, 6, 4, 6, {3, 4, 9}}}),
                         [](const testing::TestParamInfo<Session>& info) {
                           const Session& session = info.param;
                           // Test names must be unique and made of letters, digits and
                           // underscores. Themes repeat in the list, so the screen size has to be
                           // part of the name.
                           return fmt::format("{}x{}_{}", session.screen.x, session.screen.y, EnumName(session.theme));
                         });

TEST(Session, OffersASmallFingerNothingUnder200Pixels) {
  TestPhone().Launch([](Player& app) {
    const auto expectLarge = [&](std::string_view name, float pixels = 200) {
      app.WaitFor(name);
      for (const Ref<Node>& node : app.FindAll(name)) {
        // The touch area counts as it appears on the screen, so the node's scale is included; the
        // shorter side decides, with 0.1 of slack for rounding.
        const Vec2 size = node->GetComponent<Graphic>()->HitRect().Size() * node->WorldScale();
        EXPECT_GE(std::min(size.x, size.y), pixels - 0.1f) << name;
      }
    };
    Baker baker(app);
    app.WaitForTouchable("PlayButton");
    app.Step(2);
    expectLarge("PlayButton", 320);
    app.Tap("PlayButton");
    baker.ChooseTheme(GameTheme::Flamingo);
    app.WaitForScene("GamePlay");
    WaitForTransition(app);

    // Measured before Next, which skips the mixing and removes the ingredients.
    for (const char* name : Baker::kIngredients) expectLarge(name);
    for (const char* name : {"HomeButton", "NextButton"}) expectLarge(name);
    baker.Next();
    baker.AddFlavour(0);
    expectLarge("Thumbnail");
    baker.Next();
    app.WaitForTouchable("Bowl");
    for (const char* name : {"Bowl", "BakingPan"}) expectLarge(name);
    baker.PourIntoPan();
    baker.PutPanInOven();
    // Three steps lead from the cups, which is panel 1, to the sprinkles, which is panel 4.
    for (int panel = 1; panel < 4; ++panel) baker.Next();
    baker.Sprinkle(6, {0, 300});
    for (const char* name : {"Thumbnail", "Sprinkle"}) expectLarge(name);

    baker.Next();
    app.WaitForTouchable("SaveButton");
    app.Step(1);
    for (const char* name : {"PlayNextButton", "SaveButton", "HomeButton"}) expectLarge(name);
  });
}

TEST(Session, FindsEveryPictureAndSoundThatAnyThemeCanAskFor) {
  InKitchen([](Player& app, Baker&) {
    const auto expectSprite = [](const std::string& path) { EXPECT_TRUE(Sprite::Load(path)) << path; };
    // The ids are walked here because the running session uses a single theme and would not reveal
    // a gap in another.
    for (int id = 0; id < 4; ++id) {
      for (const char* name : {"spoon", "bgd_end", "end_light_back", "end_light_rays", "end_light_particles"}) {
        expectSprite(fmt::format("Themes/{}/{}", id, name));
      }
      expectSprite(SnapshotPlayNextData::GetNextOptionAssetPath(id));
    }

    for (const PanelParams& panel : app.Get<GamePlayManager>().Panels()) {
      // A throwaway instance supplies the name under which the item's settings are found in the
      // expanded data. Both sound entries are then read without a check, so an adding item has to
      // have them.
      const Data& item =
          *panel.addingItem->Expanded().Find(Instantiate<ItemUser>(panel.addingItem)->Description().name);
      std::vector<Data> sounds = item.Find("useSoundsNames")->items;
      sounds.push_back(*item.Find("selectSoundName"));
      for (const Data& sound : sounds) EXPECT_TRUE(SoundManager::instance->GetAudioClip(sound.text));

      for (int id = 0; id < 4; ++id) {
        const PanelThemeParams& theme = panel.For(static_cast<GameTheme>(id));
        for (int number = 0; number < theme.thumbnailsCount; ++number) {
          // Both templates come from the panel's data, hence fmt::runtime. The first takes the
          // theme and the second the number, as in Themes/0/03Cups/item_01.
          const std::string path = fmt::format(fmt::runtime(panel.thumbsAtlasPath), id) + "/" +
                                   fmt::format(fmt::runtime(panel.thumbsNamesPrefix), number);
          expectSprite(path);
          const int variants = EntryOr(theme.itemsAmount, number, 1);
          // An amount of 3 asks for the suffixes _0, _1 and _2 as well; an amount of 1, also the
          // default for a missing entry, asks for none.
          for (int variant = 0; variants > 1 && variant < variants; ++variant) {
            expectSprite(fmt::format("{}_{}", path, variant));
          }
          if (panel.categoryTag != "Cake") continue;

          for (const char* suffix : {"_01", "_drop1"}) expectSprite(path + suffix);
          expectSprite(fmt::format("Themes/{}/02Cakes/item_{:02}", id, number));
          // A number above 0 picks special pictures, so 3 needs Mix/bakingPan_01_03 among others;
          // 0 means that there are none to look for.
          if (const int special = EntryOr(theme.cakeSpecialMixIndex, number, 0); special > 0) {
            for (const char* name : {"mix_05", "bakingPan_01", "spilledMix"}) {
              expectSprite(fmt::format("Mix/{}_0{}", name, special));
            }
          }
        }
      }
    }

    // The cheers belong to a manager in another scene, so this comes last, after the kitchen's
    // panels have been read.
    Scenes::Load("PreSnapshot");
    app.WaitForScene("PreSnapshot");
    for (const std::string& cheer : app.Get<PreSnapshotManager>().EndSessionSoundNames) {
      EXPECT_TRUE(SoundManager::instance->GetAudioClip(cheer));
    }
  });
}

TEST(Session, AScreenThatIsOpenedDirectlyInTheEditorStartsTheManagersItself) {
  for (const auto& start :
       std::map<std::string, std::string>{{"SelectTheme", "Flamingo"}, {"NewSnapshot", "SaveButton"}}) {
    SCOPED_TRACE(start.first);
    TestPhone phone;
    phone.options.platform = Platform::Editor;
    phone.options.firstScene = start.first;
    phone.Launch([&](Player& app) {
      app.Step(2);
      app.WaitForTouchable(start.second);
      EXPECT_THAT(app.SceneNames(), testing::ElementsAre(start.first));
      // Each also accepts an empty list, so a start without errors passes; an error with another
      // text does not.
      EXPECT_THAT(app.TakeErrors(), testing::Each("GameData.SnapshotScreenshot is null!"));
      app.Back();
      app.WaitForScene("Home");
    });
  }
}

}  // namespace
}  // namespace zumi
