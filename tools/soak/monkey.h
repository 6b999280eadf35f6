#pragma once

#include "driver/dice.h"
#include "soak/grown_up.h"

namespace zumi::soak {

/// A toddler: taps, drags, holds and presses whatever reacts, at any moment and with both hands.
class Monkey {
 public:
  /// With `passesGates`, it also gets at what is meant for parents.
  Monkey(Player& app, std::uint64_t seed, bool passesGates)
      : _app(app), _dice(seed), _grownUp(app), _passesGates(passesGates) {}

  /// One gesture or key, and the wait after it.
  void Act();
  /// Takes every finger off the screen.
  void LetGo();

 private:
  /// Lasts for a stretch of inputs. Without help, and always leaving, a monkey would never see the end of a session.
  struct Mood {
    int longestWaitFrames = 0;
    float help = 0;
    float leaving = 0;
  };

  struct Aim {
    Vec2 point;
    std::string name;
  };

  void ChangeMood();
  Aim TakeAim();
  Vec2 Anywhere();
  void Frames(int count);
  void Slide(Vec2 from, Vec2 to, int frames);

  void Tap();
  void DoubleTap();
  void Slap();
  void Drag();
  void Carry();
  void Scrub();
  void Hold();
  void Back();
  void Pause();
  void Type();
  void Scroll();
  void Stutter();

  Player& _app;
  Dice _dice;
  GrownUp _grownUp;
  bool _passesGates;
  Mood _mood;
  int _inputsLeftInMood = 0;
  int _finger = 0;  ///< The second while the first is held down.
};

}  // namespace zumi::soak
