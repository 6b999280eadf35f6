#pragma once

#include <map>
#include <string>

#include "platform/motion/clip_runner.h"

namespace zumi {

/// One state of an animator. States are named as `Data`, so that a wrong name is reported with its line.
struct AnimatorState {
  ClipPtr clip;  ///< A state without one holds still.
  float speed = 1;
  Data next;                             ///< The state that follows when the clip ends.
  std::map<std::string, Data> triggers;  ///< From a trigger to the state it leads to from this one.

  DESCRIBE_RECORD(AnimatorState, (), clip, speed, next, triggers)
};

/// Switches between clips on triggers. Once disabled, it begins again in its first state.
class Animator : public ClipRunner {
 public:
  /// Takes effect at once. A trigger that leads nowhere from the present state is dropped.
  void SetTrigger(const std::string& trigger);
  /// Enters a state, or enters it anew.
  void Play(const std::string& state);
  const std::string& State() const { return _state.empty() ? _start.text : _state; }

 private:
  void OnAssembled() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClipEnded() override;

  Data _start;
  std::map<std::string, AnimatorState> _states;
  std::map<std::string, Data> _triggers;  ///< Those that work from any state.
  float _fade = 0;
  std::string _state;

  DESCRIBE(Animator, ClipRunner, _start, _states, _triggers, _fade, SetTrigger, Play)
};

}  // namespace zumi
