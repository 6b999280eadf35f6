#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/driver.h"
#include "platform/scene/component.h"
#include "platform/scene/scenes.h"

namespace zumi {

/// A driver that finds things on the screen by name and plays with them by pointer, for tests and soak runs. What it
/// cannot find, touch or wait for throws.
///
/// A `path` is a node's name, or several joined by "/", each a descendant of the one before: "Message/Ok". Of the
/// active nodes that fit, the frontmost counts.
class Player : public Driver {
 public:
  static constexpr double kPatience = 20;

  using Driver::Driver;

  /// Empty when there is none.
  Ref<Node> Find(std::string_view path) const;
  std::vector<Ref<Node>> FindAll(std::string_view path) const;
  Node& Get(std::string_view path) const;
  /// The one active component of a class, or the last of several.
  template <class T>
  T& Get() const {
    const std::vector<Ref<T>> all = Scenes::FindComponents<T>();
    if (all.empty()) throw std::runtime_error("there is no active " + std::string(T::ClassDescription().name));
    return *all.back();
  }
  /// The text of the label on or under a node.
  std::string TextOf(std::string_view path) const;
  /// The texts of all active labels, from back to front.
  std::vector<std::string> Texts() const;

  /// Runs frames until `condition` holds, for `seconds` of game time at most. `what` names it in the failure.
  void WaitUntil(const std::function<bool()>& condition, std::string_view what = "the condition",
                 double seconds = kPatience);
  Node& WaitFor(std::string_view path);
  /// Waits until the scene is loaded, in place or on top.
  void WaitForScene(std::string_view name);
  /// Waits until the node can be touched and has stopped moving.
  Node& WaitForTouchable(std::string_view path);
  /// Runs frames until no background work is pending and its replies have been delivered.
  void Settle();

  /// Waits as `WaitForTouchable` does, then taps the centre.
  void Tap(std::string_view path);
  void TapAt(Vec2 point);
  /// Moves the held pointer in a straight line.
  void MoveTo(Vec2 point, double seconds = 0.25);
  void Drag(Vec2 from, Vec2 to, double seconds = 0.25);

  std::vector<std::string> TakeErrors() { return Take(&Happenings::errors); }
  std::vector<std::string> TakeFaults() { return Take(&Happenings::faults); }
  std::vector<std::string> TakeSounds() { return Take(&Happenings::sounds); }
  std::vector<std::string> TakeOpened() { return Take(&Happenings::opened); }
  std::vector<std::string> TakeSaved() { return Take(&Happenings::saved); }
  std::vector<std::string> TakeWarnings() { return Take(&Happenings::warnings); }
};

/// The shapes of screen that everything has to fit.
inline const std::vector<Vec2i> kSixScreens{{1080, 1920}, {1080, 2340}, {1536, 2048},
                                            {2048, 1536}, {1920, 1080}, {2340, 1080}};

inline Vec2 CenterOf(const Node& node) { return node.WorldBounds().Center(); }

}  // namespace zumi
