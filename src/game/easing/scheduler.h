#pragma once

#include <functional>

#include "game/easing/tween.h"

namespace zumi::Easing {

/// Holds one routine or tween at most: a new one stops the last.
class UniqueRoutine {
 public:
  void ReplaceOrStartRoutine(RoutineHandle routine);
  void ReplaceOrStartRoutine(Routine sequence, Component& host) {
    ReplaceOrStartRoutine(host.Start(std::move(sequence)));
  }
  /// Takes a tween that is playing. One that it replaces goes back to the pool without completing.
  void ReplaceOrStartTween(TweenPtr tween);
  void StopRoutine() const { _routine.Stop(); }
  bool IsRunning() const { return _routine.IsRunning(); }

 private:
  RoutineHandle _routine;
  TweenPtr _currentTween;
};

/// Hosts the watches on conditions.
class Scheduler : public Component, public ComponentSingleton<Scheduler> {
 public:
  /// Tests `condition` once a frame, from the next frame on.
  static RoutineHandle DoWhen(std::function<bool()> condition, std::function<void()> callbackWhenTrue,
                              bool doOnlyOnce = true);

  DESCRIBE(Scheduler, Component)
};

}  // namespace zumi::Easing
