/*
 * Pins down when nodes, components, routines, events and scenes begin and end, and in what order.
 * Callbacks write to one shared story, and TakeStory empties it as it reads, so each check sees
 * only what was told since the last one. The tests step the frames themselves, which lets them
 * tell what happens at once from what waits for the next frame.
 */
#include "platform/core/clock.h"
#include "platform/scene/template.h"
#include "support/harness.h"

namespace zumi {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

std::vector<std::string> story;

std::vector<std::string> TakeStory() { return std::exchange(story, {}); }

/// Tells what happens to it.
class Diarist : public Component {
 public:
  Ref<Node> other;

 private:
  void Tell(const std::string& what) { story.push_back(GetNode().Name() + " " + what); }
  void OnCreate() override { Tell("create"); }
  void OnEnable() override { Tell("enable"); }
  void OnStart() override { Tell("start"); }
  void OnDisable() override { Tell("disable"); }
  // Reads the other node while both may be going, which works only as long as that node can still
  // be reached.
  void OnDestroy() override { Tell(other ? "destroy, seeing " + other->Name() : "destroy"); }

  DESCRIBE(Diarist, Component, other)
};

REGISTER_COMPONENT(Diarist)

struct Farewell {
  // Told when the routine holding it lets go of its locals, whether it ran to its end, was stopped
  // or threw.
  ~Farewell() { story.push_back("unwound"); }
};

// The function is taken by value, because a reference could outlive its target while the routine
// waits.
Routine Inner(std::function<void()> act) {
  const Farewell farewell;
  co_await NextFrame();
  act();
  // Gives an act that ends the routine time to show: if the routine lived on, "inner ends" would
  // be told half a second later.
  co_await Seconds(0.5);
  story.push_back("inner ends");
}

Routine Outer(std::function<void()> act) {
  story.push_back("outer begins");
  co_await Inner(act);
  story.push_back("outer ends");
}

TEST(Lifetimes, ARoutineEndsWithItsHandleOrItsHostEvenFromInside) {
  RunEngine([](Player& app) {
    Ref<Node> node;
    RoutineHandle handle;
    // Runs one routine with the given act and returns what is told after its start. The start
    // itself runs as far as the first wait, hence "outer begins" at once; the act follows in the
    // next frame, from inside the routine. A full second then outlasts the half-second wait.
    const auto play = [&](std::function<void()> act) {
      node = Node::Create("Host");
      handle = node->AddComponent<Component>()->Start(Outer(act));
      EXPECT_THAT(TakeStory(), ElementsAre("outer begins"));
      app.Step(1);
      EXPECT_FALSE(handle.IsRunning());
      return TakeStory();
    };
    EXPECT_THAT(play([] {}), ElementsAre("inner ends", "unwound", "outer ends"));
    // The handle is captured by reference and filled when Start returns, which is in time, since
    // the act runs a frame later.
    EXPECT_THAT(play([&] { handle.Stop(); }), ElementsAre("unwound"));
    EXPECT_THAT(play([&] { node->Destroy(); }), ElementsAre("unwound"));
    // Switching the host on again does not bring the routine back.
    EXPECT_THAT(play([&] { node->SetActive(false), node->SetActive(true); }), ElementsAre("unwound"));
    EXPECT_THAT(play([] { throw std::runtime_error("burnt"); }), ElementsAre("unwound"));
    EXPECT_THAT(app.TakeFaults(), ElementsAre(HasSubstr("burnt")));

    node->SetActive(false);
    // On an inactive host the routine does not even run to its first wait, so nothing is told.
    EXPECT_FALSE(node->GetComponent<Component>()->Start(Outer([] {})).IsRunning());
    EXPECT_THAT(TakeStory(), IsEmpty());
    EXPECT_EQ(Routines::Count(), 0u);
  });
}

Routine CountFrames(Wait wait, int* frames) {
  const auto before = Time::FrameCount();
  co_await std::move(wait);
  *frames = static_cast<int>(Time::FrameCount() - before);
}

// Begins the counted wait in the middle of a frame, as game code would, and not between frames
// from the test.
Routine StartInsideAFrame(Component* host, Wait wait, int* frames) {
  co_await NextFrame();
  host->Start(CountFrames(wait, frames));
}

TEST(Lifetimes, OnlyAnEndOfFrameWaitEndsInTheFrameItBegan) {
  RunEngine([](Player& app) {
    const Ref<Component> host = Node::Create("Host")->AddComponent<Component>();
    // Each wait is paired with the number of frames it should take. Half a second is 30 frames, as
    // the engine steps 60 to the second here.
    const std::pair<Wait, int> kCases[] = {
        {EndOfFrame(), 0}, {NextFrame(), 1}, {Seconds(0), 1}, {Until([] { return true; }), 1}, {Seconds(0.5), 30}};
    for (const auto& [wait, expected] : kCases) {
      // Stays -1 if the routine never gets to the end of its wait.
      int frames = -1;
      host->Start(StartInsideAFrame(host.Get(), wait, &frames));
      app.Step(1);
      EXPECT_EQ(frames, expected);
    }
  });
}

TEST(Lifetimes, AnEventSurvivesBeingChangedAndDestroyedWhileItIsRaised) {
  RunEngine([](Player& app) {
    auto event = std::make_unique<Event<int>>();
    auto victim = std::make_unique<Object>();
    Object first, last;
    // While it is being called, this handler destroys a later subscriber, adds a new one, destroys
    // the event itself and then throws. The order matters, since the event must still exist when
    // the newcomer subscribes.
    event->Subscribe(first, [&](int) {
      victim.reset();
      event->Subscribe(first, [](int) { story.push_back("newcomer"); });
      event.reset();
      throw std::runtime_error("spilt");
    });
    event->Subscribe(*victim, [](int) { story.push_back("victim"); });
    event->Subscribe(last, [](int value) { story.push_back(std::to_string(value)); });
    event->Raise(7);
    // Only the last subscriber speaks: the victim is gone, the newcomer came too late for this
    // call, and neither the exception nor the end of the event cuts the round short.
    EXPECT_THAT(TakeStory(), ElementsAre("7"));
    EXPECT_THAT(app.TakeFaults(), ElementsAre(HasSubstr("spilt")));
  });
}

TEST(Lifetimes, ATreeLivesAndDiesInOrder) {
  RunEngine([](Player& app) {
    // References are looked up from the root of the text, not from the node that holds them: "@."
    // inside b means a, as the last story shows.
    const Ref<Node> root = Build(R"(
      name: a
      Diarist: {other: "@b"}
      children:
        - {name: b, Diarist: {other: "@."}}
        - {name: hidden, active: false, Diarist: {}}
        - {name: rescued}
    )");
    // The inactive node is not even told of its creation, and for that reason says nothing when it
    // is destroyed either.
    EXPECT_THAT(TakeStory(), ElementsAre("a create", "a enable", "b create", "b enable"));
    app.Frame();
    EXPECT_THAT(TakeStory(), ElementsAre("a start", "b start"));

    const Ref<Node> rescued = root->Find("rescued");
    // Destruction waits for the frame, and asking twice is the same as asking once. Until then the
    // children are still in place, so one can be moved out and survive.
    root->Destroy();
    root->Destroy();
    EXPECT_EQ(root->ChildCount(), 3);
    rescued->SetParent(nullptr);
    app.Frame();
    // All are disabled before the first is destroyed, and each can still read the other's name
    // while it goes.
    EXPECT_THAT(TakeStory(), ElementsAre("a disable", "b disable", "a destroy, seeing b", "b destroy, seeing a"));
    EXPECT_TRUE(rescued);
    EXPECT_THROW(root->Name(), DeadReference);
  });
}

TEST(Lifetimes, ACopyRefersToItselfWhereTheOriginalDid) {
  RunEngine([](Player&) {
    const Ref<Node> root = Build(R"(
      children:
        - {name: outside}
        - {name: a, Diarist: {other: "@b"}, children: [{name: b, Diarist: {other: "@outside"}}]}
    )");
    // Copies only a and what is below it. A reference to b, inside the copied part, moves to the
    // copy's own b, while one to a node outside still means the original node.
    const Ref<Node> copy = Instantiate(root->Find("a"), root);
    EXPECT_EQ(copy->GetComponent<Diarist>()->other, copy->Find("b"));
    EXPECT_EQ(copy->Find("b")->GetComponent<Diarist>()->other, root->Find("outside"));
  });
}

TEST(SceneChanges, HappenBetweenFramesInOrderAndSpareKeptRoots) {
  RunEngine([](Player& app) {
    Build("{name: old, Diarist: {}}");
    const Ref<Node> kept = Build("{name: kept}");
    kept->KeepAcrossScenes();
    app.Frame();
    // Drops what building the old scene told.
    TakeStory();
    Scenes::OnActiveSceneChanged.Subscribe(app, [](Ref<Scene> scene) { story.push_back("active " + scene->Name()); });
    Scenes::OnSceneLoaded.Subscribe(
        app, [](Ref<Scene> scene, LoadSceneMode) { story.push_back("loaded " + scene->Name()); });

    const auto load = Scenes::LoadAsync("Diary");
    app.WaitUntil([&] { return load->isDone; });
    // The old scene is gone completely before anything of the new one is created, and the scene is
    // made active before it is reported as loaded.
    EXPECT_THAT(TakeStory(),
                ElementsAre("old disable", "old destroy", "new create", "new enable", "active Diary", "loaded Diary"));
    EXPECT_FALSE(kept->GetScene());

    // Both loads wait for the frame and are then taken in order. The additive one leaves Diary
    // active, so no "active" is told. The unknown scene is only reported as an error, and nothing
    // already loaded is dropped for it.
    Scenes::Load("Blank", LoadSceneMode::Additive);
    Scenes::Load("Nowhere");
    app.Frame();
    EXPECT_THAT(TakeStory(), ElementsAre("new start", "loaded Blank"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("[Nowhere]")));
    EXPECT_THAT(app.SceneNames(), ElementsAre("Diary", "Blank"));
    Scenes::Unload("Blank");
    app.Frame();
    EXPECT_THAT(app.SceneNames(), ElementsAre("Diary"));
  });
}

}  // namespace
}  // namespace zumi
