/*
 * Looks nodes up by name path in the stage's drawing order and plays on them with the pointer. The
 * path lookups rest on one filter over the drawn nodes, and the frontmost match wins because it is
 * drawn last. The waits all go through one loop that runs a frame between two looks at a
 * condition, so waiting is what moves the game on. Plain lookups and taps at a point do not wait
 * for anything.
 */
#include "driver/player.h"

#include <fmt/format.h>

#include "platform/core/background.h"
#include "platform/ui/input.h"
#include "platform/ui/label.h"
#include "platform/ui/stage.h"

namespace zumi {
namespace {

// Matches from the end of the path: the last name must be the node's own, and the rest must fit
// some ancestor, not just the parent. In Window > Panel > Ok, "Window/Ok" fits because the loop
// passes over Panel. Without a slash, `npos + 1` wraps to 0 and the whole path is the name.
bool Fits(const Node& node, std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (node.Name() != path.substr(slash + 1)) return false;
  if (slash == path.npos) return true;
  for (Ref<Node> ancestor = node.Parent(); ancestor; ancestor = ancestor->Parent()) {
    if (Fits(*ancestor, path.substr(0, slash))) return true;
  }
  return false;
}

}  // namespace

std::vector<Ref<Node>> Player::FindAll(std::string_view path) const {
  std::vector<Ref<Node>> nodes = Stage::NodesInDrawingOrder();
  std::erase_if(nodes, [&](const Ref<Node>& node) { return !Fits(*node, path); });
  return nodes;
}

Ref<Node> Player::Find(std::string_view path) const {
  const std::vector<Ref<Node>> nodes = FindAll(path);
  return nodes.empty() ? nullptr : nodes.back();
}

Node& Player::Get(std::string_view path) const {
  const Ref<Node> node = Find(path);
  if (!node) throw std::runtime_error(fmt::format("there is no active node [{}]", path));
  return *node;
}

std::string Player::TextOf(std::string_view path) const {
  const Ref<Label> label = Get(path).GetComponentInChildren<Label>();
  if (!label) throw std::runtime_error(fmt::format("[{}] has no label", path));
  return label->Text();
}

std::vector<std::string> Player::Texts() const {
  std::vector<std::string> texts;
  for (const Ref<Node>& node : Stage::NodesInDrawingOrder()) {
    if (const Ref<Label> label = node->GetComponent<Label>()) texts.push_back(label->Text());
  }
  return texts;
}

void Player::WaitUntil(const std::function<bool()>& condition, std::string_view what, double seconds) {
  // The condition is looked at before the time, so one that already holds costs no frame, and it
  // gets a last look after the final frame.
  for (double waited = 0; !condition(); waited += kFrameSeconds) {
    if (waited > seconds) {
      throw std::runtime_error(
          fmt::format("waited {} s in vain for {}, in [{}]", seconds, what, fmt::join(SceneNames(), ", ")));
    }
    Frame();
  }
}

Node& Player::WaitFor(std::string_view path) {
  WaitUntil([&] { return !!Find(path); }, fmt::format("[{}]", path));
  return Get(path);
}

void Player::WaitForScene(std::string_view name) {
  WaitUntil([&] { return !!Scenes::FindLoaded(name); }, fmt::format("scene [{}]", name));
}

Node& Player::WaitForTouchable(std::string_view path) {
  // A button that only bobs or pulses counts as standing still; one in a window that is still growing does not.
  constexpr float kStillPixels = 1.5f;
  constexpr int kStillFrames = 4;
  Rect last;
  int stillFrames = 0;
  WaitUntil(
      [&] {
        const Ref<Node> node = Find(path);
        const Rect now = node ? node->WorldBounds() : Rect();
        const float moved = std::max(glm::distance(now.Min(), last.Min()), glm::distance(now.Max(), last.Max()));
        stillFrames = node && moved < kStillPixels ? stillFrames + 1 : 0;
        last = now;
        // A missing node sets the count back to 0, so `*node` is reached with a node that has been
        // there for several looks.
        return stillFrames >= kStillFrames && IsTouchable(*node);
      },
      fmt::format("[{}] to be touchable", path));
  return Get(path);
}

void Player::Settle() {
  constexpr int kQuietFrames = 3;
  int quietFrames = 0;
  // Pending work restarts the count. When all is quiet from the start, the fourth look ends the
  // wait, after three frames.
  WaitUntil([&] { return (quietFrames = PendingWork::Any() ? 0 : quietFrames + 1) > kQuietFrames; },
            "background work to end");
}

void Player::Tap(std::string_view path) { TapAt(CenterOf(WaitForTouchable(path))); }

void Player::TapAt(Vec2 point) {
  Down(point);
  Up();
}

void Player::MoveTo(Vec2 point, double seconds) {
  const Vec2 from = Input::PointerPosition();
  // At least one move is made, so even 0 seconds reaches the point. At 60 frames a second, 0.25 s
  // gives 15 moves, the last with a fraction of 1.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
  for (int frame = 1; frame <= frames; ++frame) Move(Lerp(from, point, static_cast<float>(frame) / frames));
}

void Player::Drag(Vec2 from, Vec2 to, double seconds) {
  Down(from);
  MoveTo(to, seconds);
  Up();
}

}  // namespace zumi
