/*
 * Keeps one clip playing and a queue of entries behind it. Begin is the one place that makes an
 * entry current and hands its clip to the runner. When a pass ends, OnClipEnded starts the next
 * entry, then runs the callback that Then attached, then raises the event.
 */
#include "platform/motion/rig.h"

#include <fmt/format.h>

namespace zumi {

REGISTER_COMPONENT(Rig)

void Rig::OnAssembled() {
  for (const auto& [name, clip] : _clips) CheckFits(*ClipNamed(name));
}

void Rig::OnCreate() {
  if (!_start.empty() && Current().empty()) Set(_start, ClipNamed(_start)->loop);
}

const ClipPtr& Rig::ClipNamed(const std::string& name) const {
  const auto found = _clips.find(name);
  if (found != _clips.end() && found->second) return found->second;
  throw ContentError(fmt::format("[{}] has no clip [{}]", GetNode().Path(), name));
}

void Rig::Begin(Entry entry) {
  const ClipPtr& clip = ClipNamed(entry.name);
  const float fade = Current().empty() ? 0 : _fade;
  _current = std::move(entry);
  Run(clip, {.loop = _current.loop, .fade = fade, .restsOthers = true});
}

Rig& Rig::Set(const std::string& name, bool loop) {
  _queue.clear();
  Begin({name, loop});
  return *this;
}

Rig& Rig::Queue(const std::string& name, bool loop) {
  if (!IsPlaying()) return Set(name, loop);
  // Looked up only for its exception, so that an unknown name fails here and not when its turn
  // comes.
  ClipNamed(name);
  _queue.push_back({name, loop});
  return *this;
}

Rig& Rig::Then(Ref<Object> owner, std::function<void()> callback) {
  Entry& entry = _queue.empty() ? _current : _queue.back();
  entry.owner = std::move(owner);
  entry.onComplete = std::move(callback);
  return *this;
}

void Rig::OnClipEnded() {
  const Entry ended = _current;
  // Cleared so that a looping clip calls back after one pass only. The next entry begins before
  // the callback runs, so a Set made there has the last word.
  _current.onComplete = nullptr;
  if (!_queue.empty()) {
    Entry next = std::move(_queue.front());
    _queue.pop_front();
    Begin(std::move(next));
  }
  if (ended.owner && ended.onComplete) Guarded("a rig's completion", ended.onComplete);
  OnCompleted.Raise(ended.name);
}

}  // namespace zumi
