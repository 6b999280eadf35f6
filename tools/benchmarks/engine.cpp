/*
 * Drives 2,000 sprites with looping tweens and reports the p99 frame time, then stops the tweens
 * and counts how many of 600 further frames are still redrawn, with none allowed.
 */
#include "benchmarks/benchmark.h"
#include "platform/core/random.h"
#include "platform/motion/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace zumi {

BENCHMARK(TweeningSprites) {
  options.firstScene = "";
  Player app(options);
  const Ref<Node> canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 2000; ++i) {
    const Ref<Node> node = Node::Create("Sprite", canvas);
    node->AddComponent<Image>()->SetSprite(Sprite::Load("ZumiCore/Kit/sparkle"));
    const TweenOptions wander{.time = Random::Range(1.f, 3.f), .ease = Ease::InOutSine, .loop = Loop::PingPong};
    Tweens::MoveTo(node, {Random::Range(-500.f, 500.f), Random::Range(-900.f, 900.f)}, wander);
    Tweens::RotateBy(node, 180, wander);
  }
  app.Step(1);
  // Takes the times so far and drops them, so that loading the sprites and the first step stay out
  // of the p99 below.
  app.TakeFrameTimes();
  app.Step(10);
  Report("2,000 tweening sprites, p99 of a frame", app.TakeFrameTimes().p99, 2, "ms");

  for (const Ref<Node>& node : canvas->Children()) Tweens::Stop(node);
  int redrawn = 0;
  for (int frame = 0; frame < 600; ++frame) redrawn += app.Frame();
  Report("The same sprites standing still for 600 frames, redrawn", redrawn, 0, "frames");
}

}  // namespace zumi
