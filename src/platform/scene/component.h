#pragma once

#include <optional>
#include <vector>

#include "platform/scene/component_type.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"

namespace zumi {

class Visual;

/// A behaviour of a node.
class Component : public Object {
 public:
  /// The size and pivot that a node takes when its template gives it none.
  struct NaturalShape {
    Vec2 size;
    Vec2 pivot;
  };

  ~Component() override;

  Node& GetNode() const { return *_node; }
  template <class T>
  Ref<T> GetComponent() const {
    return _node->GetComponent<T>();
  }

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Between `OnEnable` and `OnDisable`.
  bool IsActiveAndEnabled() const { return _isLive; }

  /// Runs `routine` to its first wait. It ends when this is destroyed or its node deactivated; on an inactive node
  /// nothing starts.
  RoutineHandle Start(Routine routine);
  void StopAllRoutines();

  /// Takes this component off its node later in the frame. `GetNode().Destroy()` destroys the whole node.
  void RemoveFromNode();

  virtual std::optional<NaturalShape> GetNaturalShape() const { return std::nullopt; }
  /// Spares the drawing pass a dynamic cast for each component.
  virtual Visual* AsVisual() { return nullptr; }

  static const ComponentType& ClassDescription();
  virtual const ComponentType& Description() const;

 protected:
  /// The whole new tree has its fields and its parent, and no `OnCreate` has run yet. Also runs on inactive nodes.
  virtual void OnAssembled() {}
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// For a manager's `OnCreate`: the first copy becomes `instance` and outlives scenes; a later one destroys its node,
  /// and the answer is false.
  template <class T>
  bool BecomeSingleInstance(Ref<T>& instance) {
    if (instance && instance != static_cast<T*>(this)) {
      _node->Destroy();
      return false;
    }
    instance = static_cast<T*>(this);
    _node->KeepAcrossScenes();
    return true;
  }

 private:
  friend class Lifecycle;
  friend class Node;
  friend RoutineHandle Routines::Start(Component&, Routine);

  /// Once a frame while active and enabled. A class that does not override it drops out of the frame's list.
  virtual void OnUpdate() { _updates = false; }

  void Adopt(RoutineHandle routine);

  Node* _node = nullptr;
  std::vector<RoutineHandle> _routines;
  bool _enabled = true;
  bool _isCreated = false;
  bool _isLive = false;
  bool _isStarted = false;
  bool _isDoomed = false;
  bool _isDying = false;
  bool _updates = true;
};

}  // namespace zumi
