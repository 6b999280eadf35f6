/*
 * Runs clips through the three components that play them: a player for a single clip, an animator
 * that moves between states by triggers, and a rig that queues clips and blends between them. Each
 * test builds a tree from YAML, steps the app by known times and compares poses with values worked
 * out from the keys. Mistakes in a clip's data are thrown when it is read, while those that depend
 * on the tree are collected as the app's faults.
 */
#include "platform/motion/animator.h"
#include "platform/motion/clip_player.h"
#include "platform/motion/rig.h"
#include "support/harness.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Nothing here calls Say directly: it is described by name so that a clip's events can reach it.
// The words are kept in order, so a missing, doubled or misplaced event shows.
class CueListener : public Component {
 public:
  void Say(const std::string& word) { words.push_back(word); }

  std::vector<std::string> words;

  DESCRIBE(CueListener, Component, Say)
};

REGISTER_COMPONENT(CueListener)

TEST(Clips, APlayerPosesItsTreeFromWhereItIsAndCallsEachEventOnce) {
  RunEngine([](Player& app) {
    const Ref<Node> jug = Build(R"(
      ClipPlayer: {clip: Clips/Pour}
      CueListener: {}
      children: [{name: Spout, children: [{name: Stream, active: false}]}])");
    const Ref<ClipPlayer> player = jug->GetComponent<ClipPlayer>();
    const Ref<Node> stream = jug->Find("Spout/Stream");
    // A reference to the component's own vector, so it shows the words that arrive later.
    const auto& words = jug->GetComponent<CueListener>()->words;
    EXPECT_EQ(player->Length(), 1);

    // The clip must add to this pose and not replace it. It moves 100 in its one second, so x is
    // 525 after a quarter and 600 at the end.
    jug->SetAnchoredPosition({500, 20});
    jug->SetLocalRotation(40);
    player->Play();
    EXPECT_FALSE(stream->IsActiveSelf());
    app.Step(0.25);
    EXPECT_THAT(jug->AnchoredPosition(), IsNear(525, 20));
    EXPECT_NEAR(jug->LocalRotation(), 70, 0.01);
    EXPECT_TRUE(stream->IsActiveSelf());

    // At this speed the next step goes far past the clip's end. The events on the way must still
    // be called, and the last pose must be the one at the end.
    player->SetSpeed(100);
    app.Step(1);
    EXPECT_THAT(words, ElementsAre("splash", "drip", "empty")) << "one long step skips nothing";
    EXPECT_THAT(jug->AnchoredPosition(), IsNear(600, 20));
    EXPECT_FALSE(stream->IsActiveSelf() || player->IsPlaying());
  });
}

TEST(Clips, AMistakeNamesItsFileAndLine) {
  RunEngine([](Player& app) {
    // The text is parsed under the name x, so each message should start with x and the line of the
    // mistake.
    const std::pair<const char*, const char*> mistakes[] = {
        {"tracks:\n  .: {wobble: {0: 1}}", "x:2: a clip cannot change [wobble]"},
        {"tracks:\n  .:\n    turn: {1 Bouncy: 1}", "x:3: [Bouncy]"},
        {"tracks:\n  .: {turn: {1: 0, 0.5: 0}}", "x:2: the keys are not in order"},
        {"tracks:\n  .: {sprite: Nowhere}", "x:2: [Nowhere]"},
        {"events: {2: Go}\nlength: 1", "x:2: the clip goes on"},
    };
    for (const auto& [yaml, message] : mistakes) {
      const Data data = Data::FromYaml(yaml, "x");
      EXPECT_THAT([&] { Clip::FromData(data); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)));
    }
    // These trees do not fit the clip. Building them does not throw; each leaves one fault that
    // names a line of the clip's file.
    Build("ClipPlayer: {clip: Clips/Pour}");
    Build("{ClipPlayer: {clip: Clips/Pour, playOnEnable: true}, children: [{name: Stream}]}");
    EXPECT_THAT(app.TakeFaults(),
                ElementsAre(HasSubstr("Clips/Pour.clip.yaml:7"), HasSubstr("Clips/Pour.clip.yaml:9")));
  });
}

TEST(Clips, AnAnimatorFollowsTheTriggersOfItsPresentState) {
  RunEngine([](Player& app) {
    const Ref<Node> button = Build(R"(
      Animator:
        start: Hidden
        states:
          Hidden: {clip: {tracks: {.: {scale: 0}}}, triggers: {Appear: Growing}}
          Growing: {clip: {tracks: {.: {scale: {1: 1}}}}, speed: 2, next: Shown}
          Shown: {triggers: {Disappear: Hidden}})");
    const Ref<Animator> animator = button->GetComponent<Animator>();
    EXPECT_EQ(button->LocalScale().x, 0);

    // The Hidden state has no such trigger, though another state does, so it is ignored. Were it
    // kept, it would lead from Shown straight back to Hidden.
    animator->SetTrigger("Disappear");
    animator->SetTrigger("Appear");
    app.Step(0.25);
    // Growing runs at speed 2, so 0.25 s covers half of its one second.
    EXPECT_NEAR(button->LocalScale().x, 0.5, 0.01);
    app.Step(1);
    EXPECT_EQ(animator->State(), "Shown") << "a trigger that led nowhere is not kept";
    EXPECT_THROW(animator->SetTrigger("Vanish"), ContentError);

    // Switching the node off and on returns the animator to its start state, and the pose is there
    // without a step.
    button->SetActive(false);
    button->SetActive(true);
    EXPECT_EQ(button->LocalScale().x, 0);
  });
}

TEST(Clips, ARigQueuesLoopsCompletesAndBlendsBackToRest) {
  RunEngine([](Player& app) {
    const Ref<Node> cat = Build(R"(
      Rig:
        fade: 0.2
        clips:
          Wave: {length: 1, tracks: {Paw: {turn: 40}}}
          Idle: {length: 1, tracks: {.: {grow: 2}}}
      children: [{name: Paw, rect: {rotation: 10}}])");
    const Ref<Rig> rig = cat->GetComponent<Rig>();
    const Ref<Node> paw = cat->Find("Paw");
    std::vector<std::string> story;
    rig->OnCompleted.Subscribe(cat, [&](const std::string& name) { story.push_back(name); });

    rig->Set("Wave").Then(cat, [&] { story.push_back("waved"); }).Queue("Idle", true);
    // The rest rotation of 10 plus the clip's 40, applied as soon as the clip is set.
    EXPECT_EQ(paw->LocalRotation(), 50);
    app.Step(1.1);
    // Wave ended at 1 s, so this is 0.1 s into a fade of 0.2 s: halfway from 50 back to 10. Idle
    // has no track for the paw, so the paw goes to rest.
    EXPECT_NEAR(paw->LocalRotation(), 30, 0.1);
    app.Step(1.4);
    EXPECT_EQ(paw->LocalRotation(), 10);

    rig->Queue("Wave").Then(cat, [] { ADD_FAILURE() << "a clip that was cut short completed"; });
    // 2.5 s have passed and Idle is halfway through its second round. Wave has to wait for the end
    // of that round, at 3 s.
    app.Step(0.25);
    EXPECT_EQ(rig->Current(), "Idle");
    app.Step(0.5);
    EXPECT_EQ(rig->Current(), "Wave");
    rig->Set("Idle");
    app.Step(3);
    // Two rounds of the loop complete before the second Wave, which is cut short and leaves no
    // entry. The last Idle was set without looping, so it completes once in 3 s.
    EXPECT_THAT(story, ElementsAre("waved", "Wave", "Idle", "Idle", "Idle"));
    EXPECT_EQ(cat->LocalScale().x, 2);
  });
}

}  // namespace
}  // namespace zumi
