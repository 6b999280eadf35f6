/*
 * Covers touching colliders and the particles that can hit them. Components on both nodes write
 * what they hear into one shared list, which is emptied after each frame, so the tests can check
 * the exact order of calls within a frame. The shape tests ask for single points instead, and the
 * particle tests work out positions and counts from speed, rate and time.
 */
#include "platform/motion/collider.h"
#include "platform/motion/particle_system.h"
#include "support/harness.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shared by every Toucher, so it shows the order across both sides of a contact.
std::vector<std::string> heard;

// Writes down the tag of the other side: "enter Bowl" is what the egg heard. With _hidesOther it
// also switches the other node off from inside the call, while contacts are still being reported.
class Toucher : public Component, public ContactHandler {
 public:
  void OnContactEnter(Collider& other) override {
    Tell("enter", other);
    if (_hidesOther) other.GetNode().SetActive(false);
  }
  void OnContactStay(Collider& other) override { Tell("stay", other); }
  void OnContactExit(Collider& other) override { Tell("exit", other); }

 private:
  void Tell(const std::string& what, Collider& other) { heard.push_back(what + " " + other.Tag()); }

  bool _hidesOther = false;

  DESCRIBE(Toucher, Component, _hidesOther)
};

REGISTER_COMPONENT(Toucher)

TEST(Contacts, ShapesAreTestedInWorldSpace) {
  RunEngine([](Player&) {
    const std::tuple<const char*, Vec2, Vec2> insideAndOutside[] = {
        {"{rect: {pivot: bottom-left, scale: 2}, BoxCollider: {}}", {195, 195}, {-5, 5}},
        {"{rect: {rotation: 45}, BoxCollider: {}}", {65, 0}, {45, 45}},
        {"{rect: {mirrored: true}, BoxCollider: {size: 20, offset: [100, 0]}}", {-100, 0}, {100, 0}},
        {"{CapsuleCollider: {size: [100, 300]}}", {0, 145}, {45, 145}},
        {"{rect: {scale: 0}, CapsuleCollider: {}}", {0, 0}, {5, 0}},
    };
    for (const auto& [yaml, inside, outside] : insideAndOutside) {
      const Ref<Node> node = Build(yaml);
      EXPECT_TRUE(Contacts::FindTouching(inside, 1)) << yaml;
      EXPECT_FALSE(Contacts::FindTouching(outside, 1)) << yaml;
      // Otherwise this shape would still be there to answer for the points of the next case.
      node->SetActive(false);
    }
  });
}

TEST(Contacts, BothSidesHearEnterStayAndEveryKindOfExit) {
  RunEngine([](Player& app) {
    // The comma runs the frame first; then the list is handed over and left empty for the next
    // one.
    const auto frame = [&] { return app.Frame(), std::exchange(heard, {}); };
    const Ref<Node> egg = Build("{tag: Egg, rect: {at: [150, 0]}, CapsuleCollider: {}, Toucher: {}}");
    const Ref<Node> bowl = Build("{tag: Bowl, BoxCollider: {}, Toucher: {}}");
    EXPECT_THAT(frame(), IsEmpty());

    // The order matters: switching off the bowl comes last because nothing in the loop switches it
    // on again.
    const std::function<void()> partings[] = {[&] {
                                                egg->SetLocalPosition({150, 0});
                                              },
                                              [&] { bowl->SetActive(false); }};
    for (const auto& part : partings) {
      egg->SetLocalPosition({90, 0});
      EXPECT_THAT(frame(), ElementsAre("enter Bowl", "enter Egg", "stay Bowl", "stay Egg"));
      EXPECT_THAT(frame(), ElementsAre("stay Bowl", "stay Egg"));
      part();
      EXPECT_THAT(frame(), ElementsAre("exit Bowl", "exit Egg"));
    }

    // The egg still lies within reach at 90, so they touch again at once. A destroyed bowl takes
    // part in the frame's contacts once more, and its exit follows in the same frame.
    bowl->SetActive(true);
    bowl->Destroy();
    EXPECT_THAT(frame(), ElementsAre("enter Bowl", "enter Egg", "stay Bowl", "stay Egg", "exit Bowl", "exit Egg"));

    Build("{tag: Pan, BoxCollider: {}, Toucher: {hidesOther: true}}");
    // The pan hides the egg on entering. Both sides still hear the enter and the exit, but no stay
    // comes between them.
    EXPECT_THAT(frame(), ElementsAre("enter Pan", "enter Egg", "exit Pan", "exit Egg"));
  });
}

TEST(Particles, FlyInTheirNodesSpaceAndDieOfAgeOrOfACollider) {
  RunEngine([](Player& app) {
    const Ref<Node> sky = Build(R"(
      rect: {at: [100, 0], scale: 2}
      ParticleSystem: {burst: 3, speed: 100, direction: 90, lifetime: 5, collides: true, burstOnCollision: "@Pop"}
      children: [{name: Pop, ParticleSystem: {playOnEnable: false, burst: 4, speed: 0, lifetime: 1}}])");
    const Ref<ParticleSystem> balloons = sky->GetComponent<ParticleSystem>();
    const Ref<ParticleSystem> confetti = sky->Child(0)->GetComponent<ParticleSystem>();
    int pops = 0;
    balloons->OnParticleCollision.Subscribe(sky, [&](Ref<Collider>) { ++pops; });
    Build("{rect: {at: [100, 400]}, BoxCollider: {}}");

    app.Step(1);
    // Local speed 100 under a scale of 2 is 200 a second in the world, upwards from (100, 0).
    EXPECT_THAT(balloons->ParticlePositions(), testing::AllOf(testing::SizeIs(3), testing::Each(IsNear(100, 200))));
    app.Step(1);
    EXPECT_EQ(pops, 3);
    EXPECT_FALSE(balloons->IsPlaying());
    // Three balloons hit the box, and each sets off a burst of 4. Their lifetime is 5 s, so age
    // cannot have ended them yet.
    EXPECT_EQ(confetti->ParticleCount(), 12);
    app.Step(1);
    EXPECT_FALSE(confetti->IsPlaying());

    const auto steam = Build("ParticleSystem: {rate: 20, prewarm: 1, duration: 2, lifetime: 9}");
    app.Frame();
    EXPECT_NEAR(steam->GetComponent<ParticleSystem>()->ParticleCount(), 20, 1);
    app.Step(3);
    // Prewarming counts towards the duration: 2 s at 20 a second make 40 in all, and with a
    // lifetime of 9 s none has died yet.
    EXPECT_NEAR(steam->GetComponent<ParticleSystem>()->ParticleCount(), 40, 1);
  });
}

}  // namespace
}  // namespace zumi
