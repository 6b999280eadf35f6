/*
 * Plays whole sessions through Baker and reports frame times, peak memory and whether anything
 * piles up over 50 plays. Each benchmark starts a Player and leaves Home before the first session.
 */
#include <unistd.h>

#include "benchmarks/benchmark.h"
#include "driver/baker.h"
#include "platform/engine.h"
#include "platform/media/renderer.h"

namespace zumi {
namespace {

void LeaveHome(Player& app) {
  app.WaitForScene("Home");
  app.Tap("PlayButton");
}

}  // namespace

BENCHMARK(FramesOfAPlay) {
  Player app(options);
  LeaveHome(app);
  Baker(app).PlaySession(GameTheme::Unicorn, {});
  const Driver::FrameTimes times = app.TakeFrameTimes();
  Report("A whole play from the launch on, p99 of a frame", times.p99, 1, "ms");
  Report("The same, the longest frame", times.max, 50, "ms");
}

BENCHMARK(MemoryOfAPlay) {
  const std::unique_ptr<Renderer> renderer = Renderer::Offscreen({540, 960});
  // Set before the Player starts; the renderer is declared first and so outlives it.
  Engine::SetDisplay(renderer.get());
  Texture::SetDecodeAhead(true);
  Player app(options);
  LeaveHome(app);
  Baker(app).PlaySession(GameTheme::Unicorn, {});
  Report("Peak memory over a whole play, drawn with software OpenGL", PeakMebibytes(getpid()), 300, "MiB");
}

BENCHMARK(FiftyPlays) {
  Player app(options);
  LeaveHome(app);
  std::array<double, 3> second{}, last{};
  for (int play = 1; play <= 50; ++play) {
    Baker(app).PlaySession(static_cast<GameTheme>(play % 4), {.flavour = play % 8, .cup = play % 8});
    app.Step(5);
    app.Settle();
    last = {double(Node::CountAlive()), double(Routines::Count()), double(Texture::BytesAlive())};
    // The second play is the baseline, and its counts become the budgets. Play 50 has the same
    // theme, flavour and cup as play 2, since both leave 2 when divided by 4 or 8.
    if (play == 2) second = last;
  }
  Report("Nodes after 50 plays, against after the second", last[0], second[0], "");
  Report("Routines, likewise", last[1], second[1], "");
  Report("Textures, likewise", last[2] / (1 << 20), second[2] / (1 << 20), "MiB");
}

}  // namespace zumi
