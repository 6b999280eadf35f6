#include "platform/scene/lifecycle.h"

#include "platform/core/clock.h"
#include "platform/core/fault.h"
#include "platform/scene/component.h"

// Nodes and components are freed only by DestroyDoomed and by scene changes, never inside a callback, so a plain
// pointer stays good for the length of any function here.

namespace zumi {
namespace {

struct Countdown {
  Ref<Node> node;
  double until;
};

std::vector<Ref<Component>> starting;
std::vector<Ref<Component>> updating;
std::vector<Ref<Node>> doomedNodes;
std::vector<Ref<Component>> doomedComponents;
std::vector<Countdown> countdowns;

}  // namespace

void Lifecycle::Call(Component& component, void (Component::*method)(), const char* name) {
  try {
    (component.*method)();
  } catch (...) {
    ReportFault(name, &typeid(component));
  }
}

void Lifecycle::Introduce(const std::vector<Component*>& components) {
  for (Component* component : components) Call(*component, &Component::OnAssembled, "OnAssembled");
}

void Lifecycle::SpreadActivity(Node& node, std::vector<Component*>& affected) {
  const bool isActive =
      node._isActiveSelf && !node._isDying && (node._parent ? node._parent->_isActive : !!node._holderOf);
  if (std::exchange(node._isActive, isActive) == isActive) return;
  for (const auto& component : node._components) affected.push_back(component.get());
  for (const auto& child : node._children) SpreadActivity(*child, affected);
}

void Lifecycle::UpdateActivity(Node& node) {
  std::vector<Component*> affected;
  SpreadActivity(node, affected);
  if (!node._isActive) {
    for (Component* component : affected) component->StopAllRoutines();
  }
  for (Component* component : affected) Reconcile(*component);
}

void Lifecycle::Reconcile(Component& component) {
  const auto isActive = [&] { return component._node->_isActive && !component._isDying; };
  if (isActive() && !std::exchange(component._isCreated, true)) Call(component, &Component::OnCreate, "OnCreate");

  const bool isLive = isActive() && component._enabled && component._isCreated;
  if (std::exchange(component._isLive, isLive) == isLive) return;
  if (isLive && !component._isStarted) starting.emplace_back(component);
  isLive ? Call(component, &Component::OnEnable, "OnEnable") : Call(component, &Component::OnDisable, "OnDisable");
}

void Lifecycle::Doom(Node& node, float delay) {
  if (delay > 0) {
    countdowns.push_back({node, Time::SinceStart() + delay - 1e-4});
  } else if (!std::exchange(node._isDoomed, true)) {
    doomedNodes.emplace_back(node);
  }
}

void Lifecycle::Doom(Component& component) {
  if (!std::exchange(component._isDoomed, true)) doomedComponents.emplace_back(component);
}

void Lifecycle::Finish(Component& component) {
  component._isDying = true;
  component.StopAllRoutines();
  Reconcile(component);
  if (std::exchange(component._isCreated, false)) Call(component, &Component::OnDestroy, "OnDestroy");
}

void Lifecycle::Retire(const std::vector<Node*>& trees) {
  for (Node* tree : trees) {
    tree->_isDying = true;
    UpdateActivity(*tree);
  }
  for (Node* tree : trees) {
    for (Component* component : tree->ComponentsInTree(true)) {
      // An earlier callback may have moved it to safety.
      if (component->_node->IsInside(*tree)) Finish(*component);
    }
  }
}

void Lifecycle::RunStarts() {
  for (std::size_t i = 0; i < starting.size(); ++i) {
    Component* component = starting[i].Get();
    if (!component || !component->_isLive || component->_isStarted) continue;
    if (component->_isDoomed || component->_node->_isDoomed) continue;
    component->_isStarted = true;
    updating.emplace_back(component);
    Call(*component, &Component::OnStart, "OnStart");
  }
  starting.clear();
}

void Lifecycle::RunUpdates() {
  for (const Ref<Component>& ref : updating) {
    Component* component = ref.Get();
    if (component && component->_isLive) Call(*component, &Component::OnUpdate, "OnUpdate");
  }
  std::erase_if(updating, [](const Ref<Component>& ref) { return !ref || !ref.Get()->_updates; });
}

void Lifecycle::DestroyDoomed() {
  std::erase_if(countdowns, [](const Countdown& countdown) {
    if (countdown.node && Time::SinceStart() < countdown.until) return false;
    if (countdown.node) Doom(*countdown.node, 0);
    return true;
  });

  while (!doomedNodes.empty() || !doomedComponents.empty()) {
    for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
      if (!component) continue;
      Finish(*component);
      Node& node = component->GetNode();
      node.MarkShapeChanged();
      std::erase_if(node._components, [target = component.Get()](const auto& one) { return one.get() == target; });
    }
    for (const Ref<Node>& node : std::exchange(doomedNodes, {})) {
      if (!node) continue;
      Retire({node.Get()});
      node->Detach();
    }
  }
}

}  // namespace zumi
