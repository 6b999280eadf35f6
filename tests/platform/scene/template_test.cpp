/*
 * Builds node trees from YAML text and checks the result: templates used with changes, mistakes
 * reported with their place, and rectangles laid out on the screen. Most checks compare a changed
 * node with an unchanged neighbour, or the state after with the state before, to show that nothing
 * else was touched.
 */
#include "platform/scene/template.h"

#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/selectable.h"
#include "support/harness.h"

namespace zumi {
namespace {

TEST(Templates, UseAnotherAndChangeOnlyWhatDiffers) {
  RunEngine([](Player& app) {
    const Ref<Node> root = Build(R"(
      Canvas: {}
      children:
        - {use: Templates/Card, name: First, rect: {at: [0, 300]}}
        - use: Templates/Card
          rect: {at: [0, -300]}
          Image: {color: "#00FF00"}
          remove: [Frame/Badge]
          override: {Frame/Icon: {tag: Changed}}
          children:
            - {name: Caption, Label: {size: 70}}
            - {name: Glow, index: 0}
    )");
    // The second use gives no name and so keeps the template's own, Card; the first is found as
    // First.
    const Ref<Node> card = root->Find("Card");
    EXPECT_THAT(card->Size(), IsNear(400, 200));
    EXPECT_EQ(card->GetComponent<Image>()->GetColor(), Color::FromHex(0x00FF00));
    // Children given by a use join those of the template, and index 0 puts this one in front of
    // them.
    EXPECT_EQ(card->Child(0)->Name(), "Glow");
    EXPECT_EQ(card->Find("Frame/Icon")->Tag(), "Changed");
    // Caption exists in the template already, so the entry changes that node: its size becomes 70
    // while its text stays.
    EXPECT_EQ(app.TextOf("Card/Caption"), "Plain");
    EXPECT_EQ(card->Find("Caption")->GetComponent<Label>()->FontSize(), 70);
    EXPECT_FALSE(card->Find("Frame/Badge"));
    EXPECT_TRUE(root->Find("First/Frame/Badge"));

    // Each use's references stay inside that use.
    app.Tap("Card");
    EXPECT_FALSE(card->GetComponent<Button>()->IsInteractable());
    EXPECT_TRUE(root->Find("First")->GetComponent<Button>()->IsInteractable());
    // The icon fades with the button that was switched off, so that reference, too, was resolved
    // within the tapped card.
    EXPECT_LT(card->Find("Frame/Icon")->GetComponent<Image>()->ShownColor().a, 1);
  });
}

TEST(Templates, NameTheFileLineAndThingThatIsWrong) {
  RunEngine([](Player&) {
    const std::pair<const char*, const char*> kCases[] = {
        {"Imago: {}", "[Imago]"},
        {"Image: {colour: 1}", "[colour]"},
        {"Image: {sprite: No/Such}", "[No/Such]"},
        {"AudioSource: {clip: No/Sound}", "[No/Sound]"},
        {"ScrollView: {content: '@Gone'}", "[Gone]"},
        {"Button: {targetGraphic: '@.'}", "[@.]"},
        {"Button: {onClick: '@.:Explode'}", "[Explode]"},
        {"Button: {onClick: '@.:SetInteractable(maybe)'}", "[maybe]"},
        {"rect: {anchor: middle}", "[middle]"},
        {"use: No/Template", "[No/Template]"},
        {"childs: []", "[childs]"},
    };
    // Counted beforehand, because a build that fails halfway must leave none of its nodes behind.
    const std::size_t nodes = Node::CountAlive();
    for (const auto& mistake : kCases) {
      EXPECT_THAT([&] { Build(std::string("name: Broken\n") + mistake.first); },
                  testing::ThrowsMessage<ContentError>(
                      testing::AllOf(testing::StartsWith("test.yaml:2: "), testing::HasSubstr(mistake.second))));
    }
    EXPECT_EQ(Node::CountAlive(), nodes);
  });
}

TEST(Rectangles, FollowAnchorsPivotsAndTheScaler) {
  TestPhone phone;
  phone.options.firstScene = "";
  phone.options.screen = {720, 960};
  phone.Launch([](Player&) {
    const Ref<Node> canvas = Build(R"(
      Canvas: {}
      CanvasScaler: {}
      children:
        - {name: Bar, rect: {anchor: stretch-top, pivot: top, size: [0, 200], margin: [100, 0, 40, 0]}}
        - {name: Turned, rect: {at: [100, 0], scale: 2, rotation: 30, mirrored: true}}
    )");
    const Ref<Node> bar = canvas->Find("Bar");
    // The canvas is twice the 720 by 960 screen, so one canvas unit is half a pixel. The bar's
    // margins of 100 and 40 become 50 and 20, which gives 50 to 720 - 20 = 700 across; its height
    // of 200 becomes 100, which gives 860 to 960 below the top edge.
    EXPECT_THAT(canvas->Size(), IsNear(1440, 1920));
    EXPECT_THAT(bar->WorldBounds().Min(), IsNear(50, 860));
    EXPECT_THAT(bar->WorldBounds().Max(), IsNear(700, 960));

    const Vec2 corner = bar->ToWorld(bar->LocalRect().Max());
    // The new parent is scaled, turned and mirrored, yet the bar must stay where it was in the
    // world. One corner is compared as well as the bounds, because a flipped bar could have the
    // same bounds.
    bar->SetParent(canvas->Find("Turned"));
    EXPECT_THAT(bar->ToWorld(bar->LocalRect().Max()), IsNear(corner.x, corner.y));
    EXPECT_THAT(bar->WorldBounds().Min(), IsNear(50, 860));
    // The bar is by now a descendant of the canvas, so this would close a circle.
    EXPECT_THROW(canvas->SetParent(bar), std::logic_error);
  });
}

}  // namespace
}  // namespace zumi
