/*
 * Plays a clip on a node's tree by sampling its tracks each frame. `Run` ties the tracks to
 * channels and the events to bound methods, then shows the first pose. After that `Clips::Advance`
 * steps the listed runners, and each step moves the time, poses the nodes, calls the events that
 * are due and then loops or halts. Channels outlive the clip that made them, which is how a later
 * clip still knows the rest pose. `Halt` raises `_run`, so a pose or step that finds the number
 * changed by a callback gives up.
 */
#include "platform/motion/clip_runner.h"

#include <fmt/format.h>

#include "platform/core/clock.h"
#include "platform/core/fault.h"
#include "platform/ui/image.h"

namespace zumi {

REGISTER_COMPONENT(ClipRunner)

namespace {

using Kind = NodeProperty::Kind;
using Mode = Clip::Track::Mode;

// Lets a time that rounding has left just short of a key, an event or the end count as having
// reached it.
constexpr float kSlack = 1e-4f;

// A runner joins at its first `Run` and stays listed between clips. `Clips::Advance` drops it once
// its reference is empty.
std::vector<Ref<ClipRunner>> runners;

// Searches level by level, so a child wins over a grandchild of the same name. The root itself is
// not considered.
Node* NearestNamed(const Node& root, std::string_view name) {
  std::vector<const Node*> queue{&root};
  // Goes by index because the queue grows during the walk.
  for (std::size_t i = 0; i < queue.size(); ++i) {
    for (const auto& child : queue[i]->ChildList()) {
      if (child->Name() == name) return child.get();
      queue.push_back(child.get());
    }
  }
  return nullptr;
}

/// Each name in `path` is the nearest descendant that has it; "." is the node itself.
Node& Follow(Node& root, std::string_view path, const Data& writtenAt) {
  Node* node = &root;
  while (!path.empty()) {
    const std::string_view name = path.substr(0, path.find('/'));
    // Takes the slash along with the name. "Arm/Hand" loses four characters, and the limit covers
    // "Hand", which has no slash after it.
    path.remove_prefix(std::min(path.size(), name.size() + 1));
    if (name != ".") node = NearestNamed(*node, name);
    if (!node) writtenAt.Fail(fmt::format("[{}] has no descendant [{}]", root.Name(), name));
  }
  return *node;
}

NodeProperty PropertyOf(Node& root, const Clip::Track& track) {
  const NodeProperty property(Follow(root, track.path.text, track.path), track.property);
  // `Exists` is true for `Kind::None`, so a picture track needs its own check for an image.
  const bool lacksImage = track.property == Kind::None && !property.GetNode()->GetComponent<Image>();
  if (lacksImage || !property.Exists()) track.path.Fail(fmt::format("[{}] shows no picture", track.path.text));
  return property;
}

/// Looks for an event's method on the node it names, then on that node's ancestors.
class EventReader : public Reader {
 public:
  explicit EventReader(Node& root) : _root(root) {}

  BoundMethod Bind(Data call) const {
    // A bare "Jump" becomes "@.:Jump", which starts the search at the runner's own node.
    if (!call.text.starts_with('@')) call.text.insert(0, "@.:");
    return ReadAs<BoundMethod>(call, *this);
  }

  std::vector<Object*> Resolve(const Data& reference) const override {
    std::vector<Object*> components;
    for (Ref<Node> node = Follow(_root, reference.text.substr(1), reference); node; node = node->Parent()) {
      for (const auto& component : node->ComponentList()) components.push_back(component.get());
    }
    return components;
  }

 private:
  Node& _root;
};

/// The last key at or before `time`, or null.
const Clip::Key* KeyAt(const Clip::Track& track, float time) {
  const Clip::Key* found = nullptr;
  for (const Clip::Key& key : track.keys) {
    // Going on to the end lets the later of two keys at the same time win, which gives a sudden
    // jump.
    if (key.time <= time + kSlack) found = &key;
  }
  return found;
}

}  // namespace

void ClipRunner::CheckFits(const Clip& clip) const {
  for (const Clip::Track& track : clip.tracks) PropertyOf(GetNode(), track);
}

// Reuses the channel of the same node and property, so its rest value survives from clip to clip.
// The reference holds only until another channel is added.
ClipRunner::Channel& ClipRunner::ChannelOf(const Clip::Track& track) {
  const NodeProperty property = PropertyOf(GetNode(), track);
  for (Channel& channel : _channels) {
    if (channel.property.GetNode() == property.GetNode() && channel.property.GetKind() == track.property)
      return channel;
  }
  Channel channel{property, property.Get(), property.Get()};
  if (track.property == Kind::None) channel.restSprite = property.GetNode()->GetComponent<Image>()->GetSprite();
  return _channels.emplace_back(std::move(channel));
}

void ClipRunner::Run(ClipPtr clip, const Manner& manner) {
  // Halting first leaves the runner idle if a missing node or method throws below.
  Halt();
  std::erase_if(_channels, [](const Channel& channel) { return !channel.property.GetNode(); });
  for (Channel& channel : _channels) {
    // A fade sets out from the present pose, while `rest` stays untouched. The old track pointers
    // belong to the previous clip.
    channel.start = channel.property.Get();
    channel.track = nullptr;
  }
  for (const Clip::Track& track : clip->tracks) ChannelOf(track).track = &track;
  _calls.clear();
  // `_calls` runs parallel to `clip->events`, and `Advance` uses one index for both.
  for (const Clip::Cue& event : clip->events) _calls.push_back(EventReader(GetNode()).Bind(event.call));

  _playing = std::move(clip);
  _manner = manner;
  _time = _timeSinceRun = 0;
  _nextCall = 0;
  if (!std::exchange(_isListed, true)) runners.emplace_back(this);
  Pose();
}

// Nodes keep their pose and channels keep their rest values.
void ClipRunner::Halt() {
  _playing = nullptr;
  ++_run;
}

void ClipRunner::ForgetRestPose() {
  Halt();
  _channels.clear();
}

NodeProperty::Value ClipRunner::Sample(const Channel& channel) const {
  if (!channel.track) return channel.rest;
  const Clip::Track& track = *channel.track;
  // With a rest value of 10, a key of 5 gives 15 when added, 50 when multiplied and 5 when
  // absolute.
  const auto valueOf = [&](const Clip::Key& key) {
    if (track.mode == Mode::AddedToRest) return channel.rest + key.value;
    return track.mode == Mode::TimesRest ? channel.rest * key.value : key.value;
  };

  const Clip::Key* last = KeyAt(track, _time);
  const bool isSwitch = track.property == Kind::Active;
  // A switch holds its last key until the next one, and any track holds its final key to the end
  // of the clip.
  if (last && (isSwitch || last == &track.keys.back())) return valueOf(*last);
  if (isSwitch) return _manner.restsOthers ? channel.rest : channel.start;

  // `last[1]` exists because the final key has returned above. Before the first key the way leads
  // from the start value at time 0.
  const Clip::Key& next = last ? last[1] : track.keys.front();
  const float since = last ? last->time : 0;
  // For linear keys of 10 at 1 s and 20 at 3 s, a time of 1.5 s gives a part of 0.25 and so 12.5.
  const float part = Eased(next.ease, (_time - since) / (next.time - since));
  return glm::mix(last ? valueOf(*last) : channel.start, valueOf(next), part);
}

void ClipRunner::PoseSprite(const Channel& channel) const {
  const Clip::Key* key = channel.track ? KeyAt(*channel.track, _time) : nullptr;
  const SpritePtr& sprite = key ? key->sprite : channel.restSprite;
  Node& node = *channel.property.GetNode();
  const Ref<Image> image = node.GetComponent<Image>();
  if (!image || image->GetSprite() == sprite || (!key && !_manner.restsOthers)) return;

  const SpritePtr& shown = image->GetSprite();
  // Compared before the image changes. A node that had the old picture's size and pivot takes
  // those of the rest picture too, while one sized by hand keeps its own.
  const bool wasFitted = shown && node.Size() == shown->Size() && node.Pivot() == shown->Pivot();
  image->SetSprite(sprite);
  if (!sprite || !(key ? channel.track->mode == Mode::FittedSprite : wasFitted)) return;
  node.SetSize(sprite->Size());
  node.SetPivot(sprite->Pivot());
}

void ClipRunner::Pose() {
  const int run = _run;
  // Halfway through the fade the blend is 0.5, so a start of 0 and a sample of 10 show 5.
  const float blend = _manner.fade > 0 ? Eased(Ease::InOutSine, _timeSinceRun / _manner.fade) : 1;
  for (std::size_t i = 0; run == _run && i < _channels.size(); ++i) {
    const Channel& channel = _channels[i];
    if (!channel.property.GetNode() || (!channel.track && !_manner.restsOthers)) continue;
    if (channel.property.GetKind() == Kind::None) {
      PoseSprite(channel);
    } else {
      const bool isSwitch = channel.property.GetKind() == Kind::Active;
      // A switch has no halfway state, so it takes the clip's value at once.
      channel.property.Set(glm::mix(channel.start, Sample(channel), isSwitch ? 1 : blend));
    }
  }
}

void ClipRunner::Advance(float seconds) {
  // This copy keeps the clip alive if a callback replaces `_playing`.
  const ClipPtr clip = _playing;
  const int run = _run;
  // Only the clip's time is scaled by speed; a fade takes the same number of seconds at any speed.
  _time += seconds * _speed * _manner.speed;
  _timeSinceRun += seconds;
  const bool isAtEnd = _time >= clip->length - kSlack;
  // A clip that ends within its fade still has to land on its own last pose.
  if (isAtEnd && !_manner.loop) _manner.fade = 0;
  Pose();

  while (run == _run && _nextCall < _calls.size() && clip->events[_nextCall].time <= _time + kSlack) {
    // Copied and counted before the call, because the method may start another clip and so clear
    // `_calls`.
    const BoundMethod call = _calls[_nextCall++];
    call();
  }
  if (run != _run || !isAtEnd) return;

  if (_manner.loop) {
    // Carries the overshoot into the next pass: 2.1 s in a clip of 2 s goes on from 0.1 s. The
    // clamp covers an end reached slightly early and a step longer than a whole pass.
    _time = std::clamp(_time - clip->length, 0.f, clip->length);
    _nextCall = 0;
  } else {
    // Comes before `OnClipEnded`, so that a clip started from there is not halted again.
    Halt();
  }
  OnClipEnded();
}

void Clips::Advance() {
  // The count is fixed beforehand, so runners that callbacks add wait for the next frame.
  for (std::size_t i = 0, count = runners.size(); i < count; ++i) {
    ClipRunner* runner = runners[i].Get();
    if (!runner || !runner->IsPlaying() || !runner->IsActiveAndEnabled()) continue;
    Guarded("a clip", [runner] { runner->Advance(Time::Delta()); });
  }
  std::erase_if(runners, [](const Ref<ClipRunner>& runner) { return !runner; });
}

}  // namespace zumi
