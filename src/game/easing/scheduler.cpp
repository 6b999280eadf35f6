/*
 * Holds one running routine or tween and stops it when another takes its place. Separately, it
 * runs callbacks once a watched condition comes true, on a component shared through the singleton.
 */
#include "game/easing/scheduler.h"

namespace zumi::Easing {
namespace {

Routine WatchTask(std::function<bool()> condition, std::function<void()> callbackWhenTrue, bool endWhenTrue) {
  do {
    // When the watch repeats, a condition that stays true calls back after every wait, not just on
    // a change.
    co_await Until(condition);
    callbackWhenTrue();
  } while (!endWhenTrue);
}

}  // namespace

REGISTER_COMPONENT(Scheduler)

void UniqueRoutine::ReplaceOrStartRoutine(RoutineHandle routine) {
  // A tween that has ended may be someone else's by now.
  if (_currentTween && IsRunning()) _currentTween->StopAndRelease();
  StopRoutine();
  _currentTween = nullptr;
  _routine = std::move(routine);
}

void UniqueRoutine::ReplaceOrStartTween(TweenPtr tween) {
  ReplaceOrStartRoutine(tween->AnimationRoutine());
  // Stored last, because ReplaceOrStartRoutine clears the tween.
  _currentTween = std::move(tween);
}

RoutineHandle Scheduler::DoWhen(std::function<bool()> condition, std::function<void()> callbackWhenTrue,
                                bool doOnlyOnce) {
  return instance().Start(WatchTask(std::move(condition), std::move(callbackWhenTrue), doOnlyOnce));
}

}  // namespace zumi::Easing
