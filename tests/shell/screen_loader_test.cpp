/*
 * Moves between two small scenes with the ScreenLoader and checks the slide, the object carried
 * across and the ways a transition can break off. OnFirstScreen sets up the scenes and a loader
 * for every test, and Finish steps the app until the loader is idle again. The loader takes one
 * transition at a time, and several checks rest on a second request being dropped.
 */
#include "shell/screen_loader.h"

#include "platform/ui/canvas.h"
#include "support/harness.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum ScreenTransitionDirection;
using enum ScreenTransition;

// Sets the build order before loading, since the side a screen slides in from depends on it:
// FirstScreen is 0 and SecondScreen 1. The frame lets the load happen before the body looks for
// nodes.
void OnFirstScreen(const std::function<void(Player&, ScreenLoader&)>& body) {
  RunEngine([&](Player& app) {
    Scenes::SetBuildOrder({"FirstScreen", "SecondScreen"});
    Scenes::Load("FirstScreen");
    app.Frame();
    body(app, *Node::Create("ScreenLoader")->AddComponent<ScreenLoader>());
  });
}

// The limit of 1 leaves room for the transitions of 0.5 but fails the test if the loader stays
// busy.
void Finish(Player& app) {
  app.WaitUntil([] { return !ScreenLoader::instance->IsLoadingScreen(); }, "the end of the transition", 1);
}

int OrderOf(const Node& screen) { return screen.GetComponentInParent<Canvas>()->SortingOrder(); }

TEST(ScreenLoader, SlidesTheNewScreenInAboveTheOldFromTheSideOfItsBuildIndex) {
  OnFirstScreen([](Player& app, ScreenLoader& loader) {
    // Going up from index 0 to 1 brings the new screen in from the right, at 1080; going back to 0
    // brings it from the left, at -1080.
    const std::tuple<int, const char*, const char*, float> slides[] = {{1, "First", "Second", 1080},
                                                                       {0, "Second", "First", -1080}};
    for (const auto& [index, from, to, startX] : slides) {
      const Ref<Node> oldScreen = app.Get(from);
      loader.MoveToScene(index, 0.5f, Slide);
      // Asked for during the slide, this has to be ignored; otherwise Blank would end up as the
      // active scene.
      loader.MoveToScene("Blank", Right, 0, None);
      Node& newScreen = app.WaitFor(to);
      app.Frame();
      // Dividing by startX removes the sign, so either side needs more than 0.7 of the width still
      // to go: the slide must not begin with a jump.
      EXPECT_GT(newScreen.LocalPosition().x / startX, 0.7) << "its first drawn frame";
      // Both screens travel together, exactly one width apart.
      EXPECT_NEAR(newScreen.LocalPosition().x - oldScreen->LocalPosition().x, startX, 0.5);
      EXPECT_GT(OrderOf(newScreen), OrderOf(*oldScreen));

      Finish(app);
      EXPECT_FALSE(oldScreen);
      EXPECT_EQ(newScreen.LocalPosition(), Vec2(0));
      EXPECT_EQ(OrderOf(newScreen), 5);
      EXPECT_EQ(Scenes::Active()->BuildIndex(), index);
    }
  });
}

TEST(ScreenLoader, CarriesAnObjectToTheListenerThatTakesIt) {
  for (const ScreenTransition transition : {None, Slide}) {
    OnFirstScreen([&](Player& app, ScreenLoader& loader) {
      std::string story;
      ScreenLoader::OnStartLoadingScreenCallback.Subscribe(&app, [&](Ref<Node>) { story += "start "; });
      ScreenLoader::OnEndLoadingScreenCallback.Subscribe(&app, [&](Ref<Node> carried) {
        story += "end";
        carried->SetParent(app.Get("Second"));
        // The loader still counts as busy while it calls its end listeners, so this request is
        // dropped. If it were not, FirstScreen would return and the parcel would go with
        // SecondScreen.
        loader.MoveToScene("FirstScreen", Left, 0, None);
      });
      loader.MoveToScene("SecondScreen", Right, 0.5f, transition, app.Get("Parcel"));
      app.Step(1);
      // The start callback belongs to animated transitions; without one, only the end is
      // announced.
      EXPECT_EQ(story, transition == Slide ? "start end" : "end");
      EXPECT_TRUE(app.Find("Second/Parcel"));
      EXPECT_FALSE(app.Find("First"));
    });
  }
}

TEST(ScreenLoader, ATransitionThatCannotFinishEndsCleanly) {
  OnFirstScreen([](Player& app, ScreenLoader& loader) {
    // A scene that does not exist is reported, and the old screen stays where it was.
    loader.MoveToScene("Nowhere", Right, 0.5f, Slide);
    Finish(app);
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Nowhere")));
    EXPECT_TRUE(Scenes::Active()->Find("Canvas/First"));

    loader.MoveToScene("SecondScreen", Right, 0.5f, Slide);
    app.Step(0.2);
    // Comes 0.2 into a slide of 0.5. The loader has to give up, and no canvas of the abandoned
    // pair may be left beside the loaded one.
    Scenes::Load("FirstScreen");
    Finish(app);
    EXPECT_EQ(Scenes::FindComponents<Canvas>().size(), 1u) << "overtaken by a plain load";

    // Blank has no canvas to slide in: the scene is still changed, with an error. That sets up the
    // last case, where the missing canvas is on the side being left and the transition never
    // starts.
    loader.MoveToScene("Blank", Right, 0.5f, Slide);
    Finish(app);
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Canvas")));
    EXPECT_FALSE(app.Find("First"));

    loader.MoveToScene("FirstScreen", Right, 0.5f, Slide);
    EXPECT_FALSE(loader.IsLoadingScreen()) << "there is no canvas to leave";
  });
}

}  // namespace
}  // namespace zumi
