#pragma once

#include "support/harness.h"

namespace zumi {

/// Lets the app make its managers, then swaps the splash for an empty scene.
inline void GoToEmptyStage(Player& app) {
  app.WaitForScene("CompanySplash");
  Scenes::Load("Blank");
  app.WaitForScene("Blank");
  app.TakeSounds();
}

/// Taps the right answer of the math gate that is opening, or a wrong one.
inline void AnswerMathGate(Player& app, bool rightly = true) {
  app.Step(0.6);
  const std::string drill = app.TextOf("Drill");
  const std::string product = std::to_string((drill.at(0) - '0') * (drill.at(2) - '0'));
  for (const char* answer : {"Answer0", "Answer1", "Answer2"}) {
    if ((app.TextOf(answer) == product) != rightly) continue;
    app.Tap(answer);
    return app.Step(0.6);
  }
  FAIL() << "no such answer to " << drill;
}

}  // namespace zumi
