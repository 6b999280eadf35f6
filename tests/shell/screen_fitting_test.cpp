/*
 * Checks the components that adapt a layout to the screen, the language and the finger. Most tests
 * describe a small tree of nodes in YAML, run a frame or more so that the components act, and read
 * positions and scales back. The trees use odd starting values such as -1 and 7, so an untouched
 * node can be told from one that was set. Where a test builds several trees in turn, it destroys
 * each and runs a frame before the next, because nodes are looked up by name.
 */
#include <set>

#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "shell/empty_stage.h"

namespace zumi {
namespace {

using testing::ElementsAre;

TEST(ScreenFitting, EachScreenClassGetsItsOwnValues) {
  // Tall and wide factors multiply the default of their orientation: 3 * 0.5 = 1.5 on the tall
  // screen, 1.1 * 0.9 = 0.99 on the wide one. The very wide screen has no factor and keeps 0.9,
  // and the square one matches neither orientation, so its 7 stays.
  const struct {
    Vec2i screen;
    float scaled, universalX, universalScale, landscapeX, portraitX;
    const char* unplaced;
  } cases[] = {
      {{1536, 2048}, 0.5f, 1, 0.1f, -1, 10, "PortraitTablet"},
      {{1000, 1000}, 7, 1, 0.1f, -1, 10, "PortraitTablet"},
      {{1080, 1920}, 1.5f, 0, 7, -1, 20, "Tall"},
      {{1080, 2340}, 2, 3, 0.3f, -1, 30, "VeryTall"},
      {{2048, 1536}, 0.9f, 4, 0.4f, 40, -1, "LandscapeTablet"},
      {{1920, 1080}, 0.99f, 5, 0.5f, 50, -1, "Wide"},
      {{2340, 1080}, 0.9f, 6, 0.6f, 60, -1, "VeryWide"},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(testing::PrintToString(expected.screen));
    TestPhone phone;
    phone.options.screen = expected.screen;
    phone.options.firstScene = "Blank";
    phone.Launch([&](Player& app) {
      app.WaitForScene("Blank");
      // Universal has no values for the tall screen, and the two kinds of gap differ: the missing
      // position is applied as 0, while the missing scale leaves the 7 alone.
      Build(R"(
        children:
          - name: Scaled
            rect: {scale: 7}
            TransformScaler: {scaleDefaultLandscape: 0.9, scaleWide: 1.1,
                              scaleDefaultPortrait: 0.5, scaleTall: 3, scaleVeryTall: 4}
          - name: Universal
            rect: {at: -1, scale: 7}
            UniversalRectTransfromToScreen:
              {positionPortrait: 1, positionVeryTall: 3, positionLandscape: 4, positionWide: 5, positionVeryWide: 6,
               scalePortrait: 0.1, scaleVeryTall: 0.3, scaleLandscape: 0.4, scaleWide: 0.5, scaleVeryWide: 0.6}
          - {name: Portrait, rect: {at: -1}, PositionToPortraitScreen: {tablet: 10, tall: 20, veryTall: 30}}
          - {name: Landscape, rect: {at: -1}, PositionToLandscapeScreen: {tablet: 40, wide: 50, veryWide: 60}})");
      app.Frame();
      EXPECT_FLOAT_EQ(app.Get("Scaled").LocalScale().x, expected.scaled);
      EXPECT_EQ(app.Get("Universal").AnchoredPosition().x, expected.universalX);
      EXPECT_EQ(app.Get("Universal").LocalScale().x, expected.universalScale);
      EXPECT_EQ(app.Get("Landscape").AnchoredPosition().x, expected.landscapeX);
      EXPECT_EQ(app.Get("Portrait").AnchoredPosition().x, expected.portraitX);
      // Exactly one error per screen: of the two PositionTo components, the one for the other
      // orientation finds no case, reports it and leaves its node at -1.
      EXPECT_THAT(app.TakeErrors(), ElementsAre(fmt::format("No case found for screenType[{}]", expected.unplaced)));
    });
  }
}

TEST(FlipLayout, MirrorsRowsGridsAndLooseChildrenInHebrewOnly) {
  for (const bool isHebrew : {false, true}) {
    TestPhone phone;
    phone.options.locale = isHebrew ? "he_IL" : "en_US";
    phone.Launch([&](Player& app) {
      GoToEmptyStage(app);
      Build(R"(
        children:
          - {rect: {size: 1000}, HorizontalLayoutGroup: {}, FlipLayout: {}, children: [{name: R1}, {name: R2}, {name: R3}]}
          - rect: {size: 1000}
            GridLayoutGroup: {columns: 2}
            FlipLayout: {gridChildAlignment: true}
            children: [{name: G1}, {name: G2}, {name: G3}]
          - rect: {size: 1000}
            FlipLayout:
            children:
              - {name: Anchored, rect: {anchor: left, pivot: [0.2, 0.5], at: [40, 0]}}
              - {name: Stretched, rect: {anchor: stretch, margin: [300, 0, 20, 0]}}
              - {name: Spared, rect: {anchor: left}, FlipParams: {param: {dontFlip: true}}})");
      app.Frame();
      // Centres in English, measured from the middle of a parent 1000 wide with children 100 wide:
      // the first in a row is at -500 + 50 = -450, and G3 wraps into the first of two columns.
      // Anchored has its pivot at -500 + 40 = -460 and its centre 30 further, at -430. Stretched
      // runs from -200 to 480, so its centre is 140.
      const std::pair<const char*, float> centers[] = {{"R1", -450},       {"R2", -350},      {"R3", -250},
                                                       {"G1", -450},       {"G2", -350},      {"G3", -450},
                                                       {"Anchored", -430}, {"Stretched", 140}};
      // Mirroring about the parent's middle only changes the sign, so one table serves both
      // languages.
      for (const auto& [name, x] : centers) EXPECT_NEAR(CenterOf(app.Get(name)).x, isHebrew ? -x : x, 0.01) << name;
      // The node with dontFlip keeps its place on the left edge in Hebrew too.
      EXPECT_EQ(CenterOf(app.Get("Spared")).x, -500);
    });
  }
}

TEST(InnerScrollRect, HandsDragsAcrossItToTheListAroundIt) {
  RunEngine([](Player& app) {
    // The larger part of the movement decides: (-30, 100) scrolls the list and (-100, 30) the row.
    // An even (-50, 50) stays with the row under the finger.
    const std::pair<Vec2, bool> drags[] = {{{-30, 100}, true}, {{-100, 30}, false}, {{-50, 50}, false}};
    for (const auto& [movement, isForTheList] : drags) {
      const Ref<Node> canvas = Build(R"(
        Canvas:
        ScrollView: {content: "@List", vertical: true}
        children:
          - name: List
            rect: {size: [1080, 5000]}
            NonDrawingGraphic:
            InnerScrollRect: {content: "@Row", horizontal: true}
            children: [{name: Row, rect: {size: [5000, 300]}}])");
      app.Down({500, 900});
      app.Move(Vec2(500, 900) + movement);
      // Goes on the same way, so that whichever view took the drag has a distance to scroll.
      app.Move(Vec2(500, 900) + movement * 2.f);
      // The two checks together say that one view moves and the other stays still.
      EXPECT_EQ(app.Get("List").AnchoredPosition().y > 0, isForTheList);
      EXPECT_EQ(app.Get("Row").AnchoredPosition().x < 0, !isForTheList);
      app.Up();
      canvas->Destroy();
      app.Frame();
    }
  });
}

TEST(ScrollingIcons, FillsTheColumnsItHasIconsForAndDriftsWithoutEnd) {
  RunEngine([](Player& app) {
    const AtlasPtr kit = SpriteAtlas::Load("ZumiCore/Kit");
    // Each column takes two icons: 9 icons fill 4 columns with one left over, and 20 would fill 10
    // but only 8 are made.
    for (const auto& [iconCount, columns] : {std::pair(20, 8), std::pair(9, 4)}) {
      std::string icons;
      for (int i = 0; i < iconCount; ++i) icons += kit->Path() + "/" + kit->Names()[i] + ",";
      const Ref<Node> canvas = Build(
          "{Canvas: {}, children: [{use: ZumiCore/Prefabs/ScrollingIcons, ScrollingIcons: {icons: [" + icons + "]}}]}");
      app.Frame();
      std::set<SpritePtr> shown;
      for (const Ref<Image>& image : canvas->GetComponentsInChildren<Image>()) shown.insert(image->GetSprite());
      // A set of sprites counts a repeated icon once, so this also demands that no icon is shown
      // twice.
      EXPECT_EQ(shown.size(), 2u * columns);

      Node& content = app.Get("Content");
      const Ref<Node> third = content.Child(2);
      const float startX = CenterOf(*third).x;
      app.Step(3);
      // 300 units in 3 seconds is a drift of 100 a second to the left.
      EXPECT_NEAR(CenterOf(*third).x, startX - 300, 1);
      app.Step(20);
      // By now the drift adds up to about 2300 units, yet the left edge of the content has stayed
      // near its place, so the strip must be renewing itself rather than running off.
      EXPECT_GT(content.WorldBounds().x, -211);
      canvas->Destroy();
      app.Frame();
    }
  });
}

}  // namespace
}  // namespace zumi
