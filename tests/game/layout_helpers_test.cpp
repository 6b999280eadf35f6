/*
 * Builds small layouts from text, runs one frame so that the helpers act, and then reads the
 * resulting sizes, scales and positions. The first case varies the shape of the screen, the second
 * the size of the content inside a fixed area.
 */
#include <fmt/format.h>

#include "support/harness.h"

namespace zumi {
namespace {

TEST(LayoutHelpers, CoverAndShrinkForTheScreensShape) {
  struct Case {
    Vec2i screen;
    Vec2 covering;
    float scale, shift;
  };
  // The card's proportions are 1560 to 2160, so a height of 2000 needs a width of 1444.4 to cover
  // the screen. A wide screen is covered by its width instead and neither shrinks nor shifts
  // anything.
  for (const Case& expected : std::vector<Case>{{{1000, 2000}, {1444.4f, 2000}, 0.84f, 20},
                                                {{1000, 1600}, {1155.6f, 1600}, 0.94f, 10},
                                                {{1560, 1000}, {1560, 2160}, 1, 0}}) {
    TestPhone phone;
    phone.options.firstScene = "";
    phone.options.screen = expected.screen;
    phone.Launch([&](Player& app) {
      Build(R"(
        Canvas: {}
        children:
          - {name: ByScale, rect: {at: [9, 9], pivot: top}, Image: {sprite: Themes/0/card}, ExpandBgByScale: {}}
          - {name: BySize, rect: {scale: 3}, Image: {sprite: Themes/0/card}, ExpandBgBySizeDelta: {}}
          - {name: Scaled, rect: {at: [0, 100]}, TallScreenScaler: {}}
          - {name: Moved, TallScreenPositioner: {positionThin: [0, 10], positionVaryThin: [0, 20]}}
      )");
      app.Frame();
      // One card starts off centre with its pivot at the top and the other at scale 3, so both
      // helpers have to override what the layout set.
      for (const char* name : {"ByScale", "BySize"}) {
        EXPECT_THAT(app.Get(name).WorldBounds().Size(), IsNear(expected.covering.x, expected.covering.y)) << name;
        EXPECT_THAT(CenterOf(app.Get(name)), IsNear(expected.screen.x / 2, expected.screen.y / 2)) << name;
      }
      EXPECT_FLOAT_EQ(app.Get("Scaled").LocalScale().x, expected.scale);
      // The position shrinks along with the node: 100 becomes 84 on the tallest screen.
      EXPECT_FLOAT_EQ(app.Get("Scaled").AnchoredPosition().y, 100 * expected.scale);
      EXPECT_FLOAT_EQ(app.Get("Moved").LocalPosition().y, expected.shift);
    });
  }
}

TEST(LayoutHelpers, FitContentToAnArea) {
  RunEngine([](Player& app) {
    // The larger ratio wins, so the content covers the area: 800 / 400 = 2 beats 600 / 500 = 1.2.
    // With X alone, a width of 1000 would give 0.8, but the scale stays at 1.
    for (const auto& [effect, width, scale] :
         {std::tuple("XY", 400, 2.f), {"XY", 1000, 1.2f}, {"X", 1000, 1.f}, {"X", 400, 2.f}, {"Y", 400, 1.2f}}) {
      // Doubled braces belong to the layout text; the two single pairs take the width and then the
      // effect.
      const Ref<Node> area = Build(fmt::format(R"(
        rect: {{size: [800, 600]}}
        children: [{{name: Content, rect: {{size: [{}, 500]}}, FitContentToScreen: {{screen: "@.", effectType: {}}}}}]
      )",
                                               width, effect));
      app.Frame();
      EXPECT_FLOAT_EQ(area->Child(0)->LocalScale().x, scale) << effect << ' ' << width;
    }
  });
}

}  // namespace
}  // namespace zumi
