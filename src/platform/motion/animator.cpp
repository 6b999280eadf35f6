/*
 * Plays the clip of one named state at a time and changes state on a trigger, a direct Play or the
 * end of a clip. OnAssembled checks each name that content gives, which is what lets later code
 * look states up without a test. `_state` is empty until a state is entered, and State then
 * answers with the start state.
 */
#include "platform/motion/animator.h"

#include <fmt/format.h>

namespace zumi {

REGISTER_COMPONENT(Animator)

void Animator::OnAssembled() {
  const auto check = [this](const Data& name) {
    if (!name.IsNull() && !_states.contains(name.text)) name.Fail(fmt::format("there is no state [{}]", name.text));
  };
  check(_start);
  for (const auto& [trigger, target] : _triggers) check(target);
  for (const auto& [name, state] : _states) {
    if (state.clip) CheckFits(*state.clip);
    check(state.next);
    for (const auto& [trigger, target] : state.triggers) check(target);
  }
}

void Animator::OnEnable() {
  if (State().empty()) return;
  _state = State();
  const AnimatorState& state = _states.at(_state);
  if (state.clip) Run(state.clip, {.loop = state.clip->loop, .speed = state.speed});
}

// Forgetting the state makes the next OnEnable begin at `_start`.
void Animator::OnDisable() {
  Halt();
  _state.clear();
}

void Animator::Play(const std::string& name) {
  const auto found = _states.find(name);
  if (found == _states.end()) throw ContentError(fmt::format("[{}] has no state [{}]", GetNode().Path(), name));
  _state = name;
  Halt();
  const AnimatorState& state = found->second;
  // A state chosen while disabled is only remembered; OnEnable then runs its clip, without a fade.
  if (!state.clip || !IsActiveAndEnabled()) return;
  Run(state.clip, {.loop = state.clip->loop, .speed = state.speed, .fade = _fade});
}

void Animator::SetTrigger(const std::string& trigger) {
  // The present state's own trigger wins over one of the same name that works from any state.
  if (const auto state = _states.find(State()); state != _states.end() && state->second.triggers.contains(trigger)) {
    return Play(state->second.triggers.at(trigger).text);
  }
  if (_triggers.contains(trigger)) return Play(_triggers.at(trigger).text);

  // A trigger known to some other state is dropped silently; one that no state knows is an error.
  const auto knowsTrigger = [&](const auto& state) { return state.second.triggers.contains(trigger); };
  if (std::none_of(_states.begin(), _states.end(), knowsTrigger)) {
    throw ContentError(fmt::format("[{}] has no trigger [{}]", GetNode().Path(), trigger));
  }
}

void Animator::OnClipEnded() {
  if (const Data& next = _states.at(_state).next; !next.IsNull()) Play(next.text);
}

}  // namespace zumi
