#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/motion/ease.h"
#include "platform/scene/node.h"

namespace zumi {

namespace detail {
struct Tween;
}

enum class Loop { None, Restart, PingPong };
/// What a position means. A rotation is local unless it is `World`.
enum class Space { Local, World, Anchored };
enum class Axes { X = 1, Y = 2, Both = 3 };

struct TweenOptions {
  float time = 1;
  float speed = 0;  ///< Units or degrees a second. Above 0 it decides the time.
  float delay = 0;
  Ease ease = Ease::OutExpo;
  Loop loop = Loop::None;
  Space space = Space::Local;
  Axes axes = Axes::Both;  ///< For positions, scales and sizes. The other axis is left alone.
};

/// A tween that was started. Dropping the handle lets it run on.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::Tween> tween) : _tween(std::move(tween)) {}

  /// Calls back at the end (of each pass, in a loop), unless the tween was stopped or replaced or `owner` is gone.
  TweenHandle Then(Ref<Object> owner, std::function<void()> callback) const;
  /// Also true during the delay.
  bool IsRunning() const;
  void Stop() const;

 private:
  std::weak_ptr<detail::Tween> _tween;
};

/// Changes of a node over game time. When its delay is over, a tween replaces a running one on the same property and
/// axis of its node. It runs on while the node is inactive, and dies with it without completing.
///
/// "To" goes from wherever the node is when the delay is over. "From" jumps to the given value at once and returns to
/// the present one. A punch swings around the present value and settles on it.
namespace Tweens {

TweenHandle MoveTo(Ref<Node> node, Vec2 position, const TweenOptions& options = {});
TweenHandle MoveFrom(Ref<Node> node, Vec2 position, const TweenOptions& options = {});
TweenHandle MoveBy(Ref<Node> node, Vec2 distance, const TweenOptions& options = {});
TweenHandle MoveXTo(Ref<Node> node, float x, TweenOptions options = {});
TweenHandle MoveYTo(Ref<Node> node, float y, TweenOptions options = {});
TweenHandle PunchPosition(Ref<Node> node, Vec2 amount, const TweenOptions& options = {});

TweenHandle ScaleTo(Ref<Node> node, Vec2 scale, const TweenOptions& options = {});
TweenHandle ScaleFrom(Ref<Node> node, Vec2 scale, const TweenOptions& options = {});
/// Multiplies the scale.
TweenHandle ScaleBy(Ref<Node> node, Vec2 factor, const TweenOptions& options = {});
TweenHandle PunchScale(Ref<Node> node, Vec2 amount, const TweenOptions& options = {});

/// Turns the shorter way round.
TweenHandle RotateTo(Ref<Node> node, float degrees, const TweenOptions& options = {});
TweenHandle RotateFrom(Ref<Node> node, float degrees, const TweenOptions& options = {});
TweenHandle RotateBy(Ref<Node> node, float degrees, const TweenOptions& options = {});
TweenHandle PunchRotation(Ref<Node> node, float degrees, const TweenOptions& options = {});

TweenHandle SizeTo(Ref<Node> node, Vec2 sizeDelta, const TweenOptions& options = {});

/// The alpha of the node's canvas group, or else of its graphic.
TweenHandle FadeTo(Ref<Node> node, float alpha, const TweenOptions& options = {});
TweenHandle FadeFrom(Ref<Node> node, float alpha, const TweenOptions& options = {});
TweenHandle ColorTo(Ref<Node> node, Color color, const TweenOptions& options = {});
TweenHandle ColorFrom(Ref<Node> node, Color color, const TweenOptions& options = {});

/// Hands a number to `apply` each frame. It counts as one property, so a node drives one number at a time.
TweenHandle Value(Ref<Node> node, float from, float to, std::function<void(float)> apply,
                  const TweenOptions& options = {});

/// Ends the node's tweens where they are, those in their delay too.
void Stop(Ref<Node> node);
bool IsAnyRunning(Ref<Node> node);

// For the frame loop.

void Advance();
std::size_t Count();

}  // namespace Tweens
}  // namespace zumi
