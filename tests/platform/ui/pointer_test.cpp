/*
 * Runs small node trees in a live engine and checks pointer events, hit testing, scrolling and
 * layout. Two components write each event they receive into one shared list, and a test empties
 * that list as it compares it, so every expectation covers only what came since the last. The
 * scrolling and layout tests read positions instead, and use the result of a frame to tell whether
 * anything was still changing.
 */
#include "platform/ui/pointer.h"

#include <fmt/format.h>

#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/stage.h"
#include "support/harness.h"

namespace zumi {

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::vector<std::string> heard;

std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }

class Presses : public Component, public PressHandler, public ClickHandler {
  void OnPointerDown(const PointerEvent&) override { heard.push_back("down"); }
  void OnPointerUp(const PointerEvent&) override { heard.push_back("up"); }
  void OnPointerClick(const PointerEvent& event) override {
    heard.push_back(event.dragging ? "click after drag" : "click");
  }

  DESCRIBE(Presses, Component)
};

class Drags : public Component, public DragHandler {
  void OnBeginDrag(const PointerEvent& event) override { heard.push_back(fmt::format("begin {}", event.delta.x)); }
  void OnDrag(const PointerEvent& event) override { heard.push_back(fmt::format("drag {}", event.delta.x)); }
  void OnEndDrag(const PointerEvent&) override { heard.push_back("end"); }

  DESCRIBE(Drags, Component)
};

REGISTER_COMPONENT(Presses)
REGISTER_COMPONENT(Drags)

const Vec2 kMiddle{540, 960};

TEST(Pointer, SendsAGestureInOrderWithOneDragAFrame) {
  RunEngine([](Player& app) {
    const Ref<Node> pad =
        Build("{Canvas: {}, children: [{Presses: {}, Drags: {}, children: [{Image: {}}]}]}")->Child(0);
    app.Down(kMiddle);
    app.Move(kMiddle + Vec2(8, 0));
    EXPECT_THAT(TakeHeard(), ElementsAre("down"));
    // A move of 8 was still too short for a drag, and 12 is enough. The first delta is the full 12
    // since the press, not the 4 since the last move.
    app.Move(kMiddle + Vec2(12, 0));
    // Moves the pointer without running a frame, so this step and the next reach the pad as one
    // drag: 30 - 12 = 18.
    Input::Move(kMiddle + Vec2(20, 0));
    app.Move(kMiddle + Vec2(30, 0));
    // A press outlives a spell in which its node is switched off, so the release still brings up,
    // click and end.
    pad->SetActive(false);
    app.Step(0.2);
    pad->SetActive(true);
    app.Up();
    EXPECT_THAT(TakeHeard(), ElementsAre("begin 12", "drag 12", "drag 18", "up", "click after drag", "end"));

    app.Down(kMiddle);
    Input::CancelPointers();
    app.Frame();
    EXPECT_THAT(TakeHeard(), ElementsAre("down", "up"));
    app.Drag(kMiddle, Vec2(0), 0);
    EXPECT_THAT(TakeHeard(), testing::Not(testing::Contains(testing::StartsWith("click"))));

    // With multi-touch off the first finger holds the input although it hit nothing, so the second
    // one, on the pad, goes unheard.
    Input::SetMultiTouchEnabled(false);
    app.Down(Vec2(0));
    Input::Press(kMiddle, 1);
    Input::Release(1);
    app.Up();
    EXPECT_THAT(TakeHeard(), IsEmpty());
  });
}

TEST(Pointer, LetsGoOfAPressWhenAnotherNodeTakesTheDrag) {
  RunEngine([](Player& app) {
    // The press goes to the child and the drag to its parent. The child gets its up before the
    // first drag, and no click follows.
    Build("{Canvas: {}, Drags: {}, children: [{Presses: {}, Image: {}}]}");
    app.Drag(kMiddle, kMiddle + Vec2(20, 0), 0);
    EXPECT_THAT(TakeHeard(), ElementsAre("down", "begin 20", "up", "drag 20", "end"));
  });
}

TEST(Pointer, HitsWhatIsInFrontAndNothingThatIsMaskedOrSwitchedOff) {
  RunEngine([](Player&) {
    const Ref<Node> front = Build("{name: front, Canvas: {sortingOrder: 5}, Image: {}}");
    // Later siblings are in front. A clear colour does not stop a hit. The padded node spans 80 to
    // 100 beside the middle, but 200 wide it reaches from -10 to 190. The masked child covers the
    // middle too, yet its mask lies 200 to the side.
    Build(R"(
      Canvas: {}
      children:
        - {name: back, Image: {color: "#00000000"}}
        - {name: padded, rect: {at: [90, 0], size: 20}, NonDrawingGraphic: {minHitSize: 200}}
        - {name: deaf, Image: {raycastTarget: false}}
        - {name: flat, rect: {scale: 0}, Image: {}}
        - {CanvasGroup: {blocksRaycasts: false}, children: [{name: grouped, Image: {}}]}
        - {rect: {at: [200, 0]}, Mask: {}, children: [{name: masked, rect: {size: 900}, Image: {}}]}
    )");
    const auto hits = [] {
      std::vector<std::string> names;
      for (const Ref<Node>& node : Stage::Raycast(kMiddle)) names.push_back(node->Name());
      return names;
    };
    EXPECT_THAT(hits(), ElementsAre("front", "padded", "back"));
    front->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_THAT(hits(), ElementsAre("padded", "back"));
  });
}

// Three cards of 400 with gaps and side padding of 50 make 3 * 400 + 4 * 50 = 1400, as the
// inactive node takes no place. The view is 400 wide, which leaves 1000 to scroll.
constexpr const char* kList = R"(
  Canvas: {}
  children:
    - name: List
      rect: {size: [400, 400]}
      Image: {}
      Mask: {}
      ScrollView: {content: "@Content", horizontal: true}
      children:
        - name: Content
          rect: {anchor: left, pivot: left, size: [0, 400]}
          HorizontalLayoutGroup: {spacing: 50, padding: [50, 0, 50, 0], childAlignment: MiddleLeft}
          ContentSizeFitter: {horizontal: true}
          children:
            - {name: A, rect: {size: [400, 100]}, Image: {}}
            - {name: Hidden, active: false}
            - {name: B, rect: {size: [400, 100]}, Image: {}}
            - {name: C, rect: {size: [400, 100]}, Image: {color: "#00000000"}}
)";

TEST(ScrollViews, CoastSpringBackAndCullWhatIsOutOfSight) {
  RunEngine([](Player& app) {
    Build(kList);
    ScrollView& list = app.Get<ScrollView>();
    std::vector<bool> culls;
    // Subscribed before the first frame, so that the first culling of C is heard. C starts out of
    // sight, comes in at the far end and leaves when the list returns: true, false, true.
    app.Get("C").GetComponent<Graphic>()->OnCullStateChanged.Subscribe(
        app, [&](bool isCulled) { culls.push_back(isCulled); });
    app.Frame();
    EXPECT_THAT(list.Content()->Size(), IsNear(1400, 400));
    EXPECT_THAT(CenterOf(app.Get("B")), IsNear(1040, 960));

    app.Drag(kMiddle + Vec2(100, 0), kMiddle - Vec2(100, 50));
    const float released = list.NormalizedPosition().x;
    EXPECT_NEAR(released, 0.19, 0.02);
    app.Step(5);
    EXPECT_GT(list.NormalizedPosition().x, released + 0.2);
    EXPECT_EQ(CenterOf(app.Get("B")).y, 960);

    list.SetEnabled(false);
    list.SetHorizontalNormalizedPosition(1.2f);
    app.Step(1);
    EXPECT_NEAR(list.NormalizedPosition().x, 1.2, 1e-4);
    list.SetEnabled(true);
    app.Step(2);
    EXPECT_NEAR(list.NormalizedPosition().x, 1, 1e-3);
    EXPECT_FALSE(app.Frame()) << "a list at rest is not redrawn";

    Input::Scroll({0, 100});
    app.Frame();
    EXPECT_NEAR(list.NormalizedPosition().x, 0, 1e-3);
    EXPECT_THAT(culls, ElementsAre(true, false, true));

    // Without children the content is narrower than the view, and the position must read 0 though
    // there is no range left to scroll.
    list.Content()->DestroyChildren();
    app.Frame();
    EXPECT_EQ(list.NormalizedPosition().x, 0);
  });
}

TEST(Layouts, SettleInOnePassWhenHeightsDependOnWidths) {
  RunEngine([](Player& app) {
    Build(R"(
      Canvas: {}
      children:
        - name: Page
          rect: {size: [500, 0]}
          VerticalLayoutGroup: {padding: 20, spacing: 10, controlWidth: true, controlHeight: true, expandWidth: true}
          ContentSizeFitter: {vertical: true}
          children:
            - {name: Words, Label: {text: Butter sugar flour milk and two eggs go into the bowl, size: 50}}
            - name: Grid
              GridLayoutGroup: {cellSize: 200, spacing: 10, reverse: true}
              children: [{name: First}, {}, {name: Third}]
    )");
    app.Frame();
    const Rect words = app.Get("Words").WorldBounds();
    EXPECT_EQ(words.width, 460);
    EXPECT_GT(words.height, 150);
    // Two cells and a gap fill 410 of the 460, so three cells take two rows, 410 high. To that
    // come the words, the spacing of 10 and twice the padding of 20.
    EXPECT_NEAR(app.Get("Page").Size().y, words.height + 10 + 410 + 40, 0.1);
    EXPECT_THAT(app.Get("First").WorldBounds().Max(), IsNear(words.x + 410, words.y - 10));
    EXPECT_THAT(app.Get("Third").WorldBounds().Max(), IsNear(words.x + 410, words.y - 220));
    EXPECT_FALSE(app.Frame());
  });
}

}  // namespace
}  // namespace zumi
