/*
 * Plays one random gesture or key per Act, all drawn from one seeded Dice. A mood, redrawn after a
 * stretch of acts, sets how long the waits are and how often the monkey is helped or may leave.
 * Gestures that need a target get it from TakeAim. Input goes through _finger, which is 1 instead
 * of 0 while Hold keeps the first finger down.
 */
#include "soak/monkey.h"

#include "desktop/simulated_phone.h"
#include "platform/core/clock.h"
#include "platform/device/screen.h"
#include "platform/engine.h"
#include "platform/ui/pointer.h"
#include "platform/ui/stage.h"

namespace zumi::soak {
namespace {

bool Reacts(const Node& node) {
  return std::ranges::any_of(node.ComponentList(), [](const auto& component) {
    return dynamic_cast<const PressHandler*>(&*component) || dynamic_cast<const ClickHandler*>(&*component) ||
           dynamic_cast<const DragHandler*>(&*component);
  });
}

bool IsWayOut(const Node& node) { return node.Name() == "HomeButton" || node.Name() == "BackButton"; }

}  // namespace

void Monkey::Act() {
  struct Habit {
    int percent;
    void (Monkey::*act)();
  };
  // The percentages have to add up to 100, because the walk along them has no other end. A roll of
  // 50 passes Tap (16 left) and DoubleTap (6 left) and stops at Slap.
  static constexpr Habit kHabits[] = {{34, &Monkey::Tap},  {10, &Monkey::DoubleTap}, {10, &Monkey::Slap},
                                      {12, &Monkey::Drag}, {14, &Monkey::Carry},     {3, &Monkey::Scrub},
                                      {4, &Monkey::Hold},  {5, &Monkey::Back},       {1, &Monkey::Pause},
                                      {4, &Monkey::Type},  {1, &Monkey::Scroll},     {2, &Monkey::Stutter}};

  // The count starts at 0, so the first act already draws a mood.
  if (--_inputsLeftInMood < 0) ChangeMood();
  if (_finger != 0 && _dice.Chance(0.3f)) LetGo();
  if (_finger == 0 && _dice.Chance(_mood.help)) _grownUp.Help();
  if (_finger == 0 && _passesGates && _dice.Chance(0.1f)) _grownUp.OpenGate();

  int roll = _dice.Below(100);
  const Habit* habit = kHabits;
  while ((roll -= habit->percent) >= 0) ++habit;
  (this->*habit->act)();

  Frames(_dice.Below(_mood.longestWaitFrames + 1));
  if (_app.Phone().HasDialog()) _app.Phone().AnswerDialog(false);
}

void Monkey::LetGo() {
  // Without an argument this lifts the finger that Hold pressed, not the one _finger named.
  if (std::exchange(_finger, 0) != 0) Input::Release();
  _app.Frame();
}

void Monkey::ChangeMood() {
  constexpr int kWaits[] = {0, 1, 4, 16};
  constexpr float kHelp[] = {0, 0, 0.05f, 0.3f}, kLeaving[] = {0, 0, 0.05f, 1};
  _mood = {_dice.Pick(kWaits), _dice.Pick(kHelp), _dice.Pick(kLeaving)};
  _inputsLeftInMood = 20 + _dice.Below(200);
}

Vec2 Monkey::Anywhere() { return {_dice.Between(0, Screen::Width()), _dice.Between(0, Screen::Height())}; }

Monkey::Aim Monkey::TakeAim() {
  constexpr int kMostTries = 12;
  if (_dice.Chance(0.1f)) return {Anywhere()};
  // Decided once per aim: unless leaving is allowed, the home and back buttons drop out of the
  // choice.
  const bool mayLeave = _dice.Chance(_mood.leaving);
  std::vector<Ref<Node>> nodes = Stage::NodesInDrawingOrder();
  std::erase_if(nodes, [&](const Ref<Node>& node) {
    return !Reacts(*node) || (!mayLeave && IsWayOut(*node)) || !Screen::Bounds().Contains(CenterOf(*node));
  });
  for (int tries = 0; tries < kMostTries && !nodes.empty(); ++tries) {
    const Node& node = *_dice.Pick(nodes);
    const Rect box = node.WorldBounds();
    // Stays in the middle 60 percent of each side: a box from x 50 to 150 is hit between 70 and
    // 130.
    const Vec2 point = box.Min() + (box.Max() - box.Min()) * Vec2{_dice.Between(0.2f, 0.8f), _dice.Between(0.2f, 0.8f)};
    // A node that the pointer does not reach there costs one try. After 12 the aim falls back to
    // any point, without a name.
    if (Pointer::Reaches(point, node)) return {point, node.Name()};
  }
  return {Anywhere()};
}

void Monkey::Frames(int count) {
  while (count-- > 0) _app.Frame();
}

void Monkey::Slide(Vec2 from, Vec2 to, int frames) {
  // Counting from 1 makes the last frame land exactly on `to`: two frames give the halfway point,
  // then the end.
  for (int frame = 1; frame <= frames; ++frame) {
    Input::Move(Lerp(from, to, static_cast<float>(frame) / frames), _finger);
    _app.Frame();
  }
}

void Monkey::Tap() {
  Input::Press(TakeAim().point, _finger);
  _app.Frame();
  Input::Release(_finger);
  _app.Frame();
}

void Monkey::DoubleTap() {
  const Vec2 point = TakeAim().point;
  for (int tap = 0; tap < 2; ++tap) {
    Input::Press(point, _finger);
    Frames(_dice.Below(2));
    Input::Release(_finger);
    Frames(_dice.Below(4));
  }
}

/// So quick that it may share its frame with the next input.
void Monkey::Slap() {
  Input::Press(TakeAim().point, _finger);
  Input::Release(_finger);
}

void Monkey::Drag() {
  const Vec2 from = TakeAim().point;
  // The mouse can leave the window.
  const Vec2 to = Lerp(from, Anywhere(), _dice.Between(0, 1.5f));
  Input::Press(from, _finger);
  _app.Frame();
  Slide(from, to, 1 + _dice.Below(5));
  Input::Release(_finger);
}

/// Takes a thing roughly to where it belongs.
void Monkey::Carry() {
  const Aim aim = TakeAim();
  const Vec2 lifted = aim.point + Vec2(0, 150);
  Input::Press(aim.point, _finger);
  _app.Frame();
  Slide(aim.point, lifted, 1);
  // Looked up after the lift, as in GrownUp::TryCarry. A thing without a silhouette goes to the
  // middle of the screen.
  const Vec2 place = _grownUp.PlaceFor(aim.name).value_or(Screen::Bounds().Center());
  Slide(lifted, Lerp(place, Anywhere(), _dice.Between(0, 0.15f)), 2);
  Frames(_dice.Below(2));
  Input::Release(_finger);
}

void Monkey::Scrub() {
  const Vec2 middle = TakeAim().point;
  Input::Press(middle, _finger);
  // Odd counts move 120 to the right and even ones back to the middle, so the last stroke ends on
  // the right.
  for (int strokes = _dice.Below(40); strokes > 0; --strokes) Slide(middle, middle + Vec2(strokes % 2 * 120, 0), 1);
  Input::Release(_finger);
}

/// Leaves the first finger down, in the middle of a drag or not, through the next inputs.
void Monkey::Hold() {
  // Only one finger can be held, so a second hold becomes a tap with the other.
  if (_finger != 0) return Tap();
  const Vec2 point = TakeAim().point;
  Input::Press(point);
  _app.Frame();
  if (_dice.Chance(0.6f)) Slide(point, Lerp(point, Screen::Bounds().Center(), _dice.Between(0, 1)), 2);
  // Set only after the slide, which has to move the finger just pressed.
  _finger = 1;
  if (_dice.Chance(0.2f)) Frames(_dice.Below(90));
}

// Even in a mood that never leaves, 2 in 100 of these still press back.
void Monkey::Back() { _dice.Chance(std::max(_mood.leaving, 0.02f)) ? Input::PressBack() : Tap(); }

void Monkey::Pause() {
  constexpr double kSecondsAway[] = {0, 5, 3600, 3 * 86400};
  _app.Pause();
  // The clock jumps while the app is paused, so on resuming it meets an absence of up to three
  // days.
  Clock::Advance(_dice.Pick(kSecondsAway));
  _app.Resume();
}

void Monkey::Type() {
  constexpr const char* kTexts[] = {
      "mum@example.org\tbutterfly\n", "\b\b\b\b\b\b", "\t", "\n", "asdfff jjj", "שלום <b>", "ケーキ🧁",
      "\x01\x7F\x06\x05\x02\x10\x0E"};
  Input::Type(_dice.Pick(kTexts));
  _app.Frame();
}

void Monkey::Scroll() {
  Input::Move(TakeAim().point, _finger);
  Input::Scroll({0, _dice.Between(-8, 8)});
}

/// A frame as long as they come.
void Monkey::Stutter() {
  Slap();
  // The slap's press and release both fall into this one frame of 0.05 to 0.4 seconds.
  Engine::RunFrame(_dice.Between(0.05f, 0.4f));
}

}  // namespace zumi::soak
