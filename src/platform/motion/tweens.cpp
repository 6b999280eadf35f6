/*
 * Moves node properties, or a number handed to a function, by one step a frame. Launch puts a
 * Tween into the shared list `tweens`, which owns it, while handles hold weak references. Advance
 * steps the list: Step waits out the delay, Begin stops rivals and settles the end values, and
 * Show writes the blend between them. Stopping only marks a tween; Advance removes it after its
 * loop, so a callback can stop or start tweens while the list is being walked.
 */
#include "platform/motion/tweens.h"

#include <vector>

#include "platform/core/clock.h"
#include "platform/core/fault.h"
#include "platform/motion/node_property.h"

namespace zumi {
namespace {

using Kind = NodeProperty::Kind;
using Numbers = NodeProperty::Value;

/// So that thirty frames of 1/60 s are half a second.
constexpr float kSlack = 1e-4f;

enum class Way { To, From, Plus, Times, Punch };

/// The kinds that are different views of one property.
Kind Family(Kind kind) {
  if (kind == Kind::WorldPosition || kind == Kind::AnchoredPosition) return Kind::LocalPosition;
  if (kind == Kind::WorldRotation) return Kind::LocalRotation;
  // A fade and a colour tween on one node therefore replace each other.
  return kind == Kind::Alpha ? Kind::Color : kind;
}

/// Three swings that die away.
float Swing(float t) { return t >= 1 ? 0 : std::sin(t * 6 * std::numbers::pi_v<float>) * std::pow(1 - t, 2.f) * 1.18f; }

}  // namespace

struct detail::Tween {
  NodeProperty property;
  Way way;
  Numbers given;
  TweenOptions options;
  // When set, it receives the number in `x`, and the property is neither read nor written.
  std::function<void(float)> apply;
  Numbers from{0}, to{0};
  // Counts through the delay first, then through the current pass.
  float elapsed = 0;
  bool hasBegun = false;
  bool isOver = false;
  bool isReturning = false;
  Ref<Object> owner;
  std::function<void()> onComplete;

  bool IsAlive() const { return !isOver && property.GetNode(); }
  // The axes are bits: Both (3) overlaps X (1), while X and Y (2) share none, so MoveXTo and
  // MoveYTo can run side by side.
  bool Changes(Axes axes) const { return static_cast<int>(options.axes) & static_cast<int>(axes); }

  /// `values`, with the axis that this tween leaves alone taken from `others`.
  Numbers Masked(Numbers values, const Numbers& others) const {
    if (!Changes(Axes::X)) values.x = others.x;
    if (!Changes(Axes::Y)) values.y = others.y;
    return values;
  }

  void Show(const Numbers& values) const {
    if (apply) return apply(values.x);
    // A one-axis tween reads the other axis afresh at each step, so that it does not undo what
    // something else does there.
    property.Set(options.axes == Axes::Both ? values : Masked(values, property.Get()));
  }

  void Stop() {
    // A punch is an offset around `from`, so stopping midway puts the node back. Before Begin,
    // `from` has not been read yet and must not be shown.
    if (IsAlive() && hasBegun && way == Way::Punch) Show(from);
    isOver = true;
  }

  void Begin();
  void Step(float seconds);
};

namespace {

using detail::Tween;

std::vector<std::shared_ptr<Tween>> tweens;

// Stops a rival as a whole even if only one axis overlaps: MoveXTo ends a running MoveTo, y
// included. Tweens still in their delay are spared, and so is the winner, whose `hasBegun` is not
// yet set when Step begins it.
void ReplaceRivalsOf(const Tween& winner) {
  const Node* node = winner.property.GetNode().Get();
  const Kind family = Family(winner.property.GetKind());
  for (const auto& other : tweens) {
    if (other->property.GetNode() != node || !other->hasBegun) continue;
    if (Family(other->property.GetKind()) == family && other->Changes(winner.options.axes)) other->Stop();
  }
}

TweenHandle Launch(Tween described) {
  const auto tween = std::make_shared<Tween>(std::move(described));
  if (tween->way == Way::From) {
    // Comes before the value is read below: stopping a punch puts its node back, and that resting
    // value is the one to return to.
    if (tween->options.delay <= 0) ReplaceRivalsOf(*tween);
    tween->from = tween->given;
    tween->to = tween->property.Get();
    tween->Show(tween->from);
  }
  if (tween->options.delay <= 0) tween->Begin();
  // Added last, so a tween whose property throws above never enters the list.
  tweens.push_back(tween);
  return TweenHandle(tween);
}

template <class T>
TweenHandle Launch(const Ref<Node>& node, Kind kind, Way way, T given, const TweenOptions& options) {
  if (!node) throw DeadReference();
  return Launch({{node, kind}, way, NodeProperty::Pack(given), options});
}

Kind Position(const TweenOptions& options) {
  if (options.space == Space::Anchored) return Kind::AnchoredPosition;
  return options.space == Space::World ? Kind::WorldPosition : Kind::LocalPosition;
}

Kind Rotation(const TweenOptions& options) {
  return options.space == Space::World ? Kind::WorldRotation : Kind::LocalRotation;
}

}  // namespace

void Tween::Begin() {
  ReplaceRivalsOf(*this);
  // Set only after the rivals are stopped, or a tween already in the list would stop itself.
  hasBegun = true;
  // From tweens got both ends in Launch, and number tweens got theirs in Value.
  if (way != Way::From && !apply) {
    from = property.Get();
    // Plus and Punch share the last case. For a punch, `to` is the full swing away from `from`,
    // not a place where it ends.
    to = way == Way::To ? given : way == Way::Times ? from * given : from + given;
    const bool isRotation = Family(property.GetKind()) == Kind::LocalRotation;
    // Shifts the start by whole turns and leaves the target as given: from 350 to 10 degrees
    // becomes -10 to 10, a turn of 20 and not of 340.
    if (isRotation && way == Way::To) from.x = to.x - DeltaAngle(from.x, to.x);
  }
  // Masking keeps the unused axis out of the distance: MoveXTo 300 from (100, 50) at speed 100
  // covers 200 units and takes 2 seconds.
  if (options.speed > 0) options.time = glm::length(Masked(to, from) - from) / options.speed;
}

void Tween::Step(float seconds) {
  elapsed += seconds;
  if (!hasBegun) {
    if (elapsed < options.delay - kSlack) return;
    // What ran past the delay counts towards the first pass: 0.51 s against a delay of 0.5 s
    // starts it 0.01 s in.
    elapsed -= options.delay;
    Begin();
  }

  // With a time of 0, as when a speed meets no distance, this is true at once, and the division
  // below is not reached.
  const bool isAtEnd = elapsed >= options.time - kSlack;
  const float t = isAtEnd ? 1 : elapsed / options.time;
  // Swing ends at 0, which lands a punch back on `from`. Its first peak is near t = 1/12, at about
  // 0.99 of the given amount.
  const float part = way == Way::Punch ? Swing(t) : Eased(options.ease, t);
  Show(glm::mix(from, to, isReturning ? 1 - part : part));
  // `apply` may have stopped this tween inside Show, and a stopped tween does not complete.
  if (!isAtEnd || isOver) return;

  // The state is settled before the callback, which then sees a finished tween as no longer
  // running. Time left over goes into the next pass, and one step ends at most one pass.
  isOver = options.loop == Loop::None;
  isReturning = options.loop == Loop::PingPong && !isReturning;
  elapsed -= options.time;
  // Calls a copy, since the callback may use Then on this same tween and replace the function
  // while it runs.
  if (owner && onComplete) Guarded("a tween's completion", std::function(onComplete));
}

// Replaces an earlier callback. Once the tween has left the list this does nothing, and the
// callback is never called.
TweenHandle TweenHandle::Then(Ref<Object> owner, std::function<void()> callback) const {
  if (const auto tween = _tween.lock()) {
    tween->owner = std::move(owner);
    tween->onComplete = std::move(callback);
  }
  return *this;
}

bool TweenHandle::IsRunning() const {
  const auto tween = _tween.lock();
  return tween && tween->IsAlive();
}

void TweenHandle::Stop() const {
  if (const auto tween = _tween.lock()) tween->Stop();
}

namespace Tweens {

TweenHandle MoveTo(Ref<Node> node, Vec2 position, const TweenOptions& options) {
  return Launch(node, Position(options), Way::To, position, options);
}
TweenHandle MoveFrom(Ref<Node> node, Vec2 position, const TweenOptions& options) {
  return Launch(node, Position(options), Way::From, position, options);
}
TweenHandle MoveBy(Ref<Node> node, Vec2 distance, const TweenOptions& options) {
  return Launch(node, Position(options), Way::Plus, distance, options);
}
TweenHandle MoveXTo(Ref<Node> node, float x, TweenOptions options) {
  // Only x is written, so the 0 passed for y never reaches the node.
  options.axes = Axes::X;
  return MoveTo(node, {x, 0}, options);
}
TweenHandle MoveYTo(Ref<Node> node, float y, TweenOptions options) {
  options.axes = Axes::Y;
  return MoveTo(node, {0, y}, options);
}
TweenHandle PunchPosition(Ref<Node> node, Vec2 amount, const TweenOptions& options) {
  return Launch(node, Position(options), Way::Punch, amount, options);
}

TweenHandle ScaleTo(Ref<Node> node, Vec2 scale, const TweenOptions& options) {
  return Launch(node, Kind::Scale, Way::To, scale, options);
}
TweenHandle ScaleFrom(Ref<Node> node, Vec2 scale, const TweenOptions& options) {
  return Launch(node, Kind::Scale, Way::From, scale, options);
}
TweenHandle ScaleBy(Ref<Node> node, Vec2 factor, const TweenOptions& options) {
  return Launch(node, Kind::Scale, Way::Times, factor, options);
}
TweenHandle PunchScale(Ref<Node> node, Vec2 amount, const TweenOptions& options) {
  return Launch(node, Kind::Scale, Way::Punch, amount, options);
}

TweenHandle RotateTo(Ref<Node> node, float degrees, const TweenOptions& options) {
  return Launch(node, Rotation(options), Way::To, degrees, options);
}
TweenHandle RotateFrom(Ref<Node> node, float degrees, const TweenOptions& options) {
  return Launch(node, Rotation(options), Way::From, degrees, options);
}
TweenHandle RotateBy(Ref<Node> node, float degrees, const TweenOptions& options) {
  return Launch(node, Rotation(options), Way::Plus, degrees, options);
}
TweenHandle PunchRotation(Ref<Node> node, float degrees, const TweenOptions& options) {
  return Launch(node, Rotation(options), Way::Punch, degrees, options);
}

TweenHandle SizeTo(Ref<Node> node, Vec2 sizeDelta, const TweenOptions& options) {
  return Launch(node, Kind::Size, Way::To, sizeDelta, options);
}

TweenHandle FadeTo(Ref<Node> node, float alpha, const TweenOptions& options) {
  return Launch(node, Kind::Alpha, Way::To, alpha, options);
}
TweenHandle FadeFrom(Ref<Node> node, float alpha, const TweenOptions& options) {
  return Launch(node, Kind::Alpha, Way::From, alpha, options);
}
TweenHandle ColorTo(Ref<Node> node, Color color, const TweenOptions& options) {
  return Launch(node, Kind::Color, Way::To, color, options);
}
TweenHandle ColorFrom(Ref<Node> node, Color color, const TweenOptions& options) {
  return Launch(node, Kind::Color, Way::From, color, options);
}

// The node only bounds the tween's life and tells its rivals. `apply` is not called here; it gets
// its first number from Advance.
TweenHandle Value(Ref<Node> node, float from, float to, std::function<void(float)> apply, const TweenOptions& options) {
  if (!node) throw DeadReference();
  return Launch({.property = {node, Kind::None},
                 .way = Way::To,
                 .options = options,
                 .apply = std::move(apply),
                 .from = NodeProperty::Pack(from),
                 .to = NodeProperty::Pack(to)});
}

void Stop(Ref<Node> node) {
  for (const auto& tween : tweens) {
    if (tween->property.GetNode() == node) tween->Stop();
  }
}

bool IsAnyRunning(Ref<Node> node) {
  // Stopped tweens stay listed until the next clean-up, so being listed is not enough.
  return std::any_of(tweens.begin(), tweens.end(),
                     [&](const auto& tween) { return tween->IsAlive() && tween->property.GetNode() == node; });
}

void Advance() {
  const float seconds = Time::Delta();
  // What a callback starts is appended, and takes its first step in the next frame.
  for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
    // Stays valid if a callback makes the vector grow, because the tween itself lives behind a
    // shared pointer.
    Tween& tween = *tweens[i];
    try {
      // Asked at its turn, since an earlier tween's callback may have stopped this one in the same
      // frame.
      if (tween.IsAlive()) tween.Step(seconds);
    } catch (...) {
      // Ends only the tween that threw, and not through Stop, which could write to the property
      // again.
      tween.isOver = true;
      ReportFault("a tween");
    }
  }
  std::erase_if(tweens, [](const auto& tween) { return !tween->IsAlive(); });
}

std::size_t Count() {
  return std::count_if(tweens.begin(), tweens.end(), [](const auto& tween) { return tween->IsAlive(); });
}

}  // namespace Tweens
}  // namespace zumi
