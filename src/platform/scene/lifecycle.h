#pragma once

#include <vector>

namespace zumi {

class Component;
class Node;

/// Calls the components' life-cycle methods at the right moments. For the scene layer and the frame loop only.
class Lifecycle {
 public:
  /// Tells the components of a new tree that it is whole.
  static void Introduce(const std::vector<Component*>& components);
  /// Brings a subtree in line with its active flags and its parent.
  static void UpdateActivity(Node& node);
  /// Runs whichever of `OnCreate`, `OnEnable` and `OnDisable` is due.
  static void Reconcile(Component& component);

  static void Doom(Node& node, float delay);
  static void Doom(Component& component);
  /// Runs every `OnDisable` of the trees, then every `OnDestroy`. Whoever owns them frees them afterwards.
  static void Retire(const std::vector<Node*>& trees);

  static void RunStarts();
  static void RunUpdates();
  static void DestroyDoomed();

 private:
  static void Call(Component& component, void (Component::*method)(), const char* name);
  static void SpreadActivity(Node& node, std::vector<Component*>& affected);
  static void Finish(Component& component);
};

}  // namespace zumi
