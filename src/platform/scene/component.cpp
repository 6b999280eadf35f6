#include "platform/scene/component.h"

#include "platform/scene/lifecycle.h"

namespace zumi {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (std::exchange(_enabled, enabled) == enabled) return;
  _node->MarkShapeChanged();
  Lifecycle::Reconcile(*this);
}

RoutineHandle Component::Start(Routine routine) {
  if (!_node->IsActiveInHierarchy() || _isDying) return {};
  return Routines::Start(*this, std::move(routine));
}

void Component::Adopt(RoutineHandle routine) {
  std::erase_if(_routines, [](const RoutineHandle& earlier) { return !earlier.IsRunning(); });
  _routines.push_back(std::move(routine));
}

void Component::StopAllRoutines() {
  for (const RoutineHandle& routine : std::exchange(_routines, {})) routine.Stop();
}

void Component::RemoveFromNode() { Lifecycle::Doom(*this); }

const ComponentType& Component::ClassDescription() {
  static const ComponentType type{
      .name = "Component",
      .fields = {{"enabled",
                  [](Component& self, const Data& data, const Reader& reader) {
                    ReadValue(self._enabled, data, reader);
                  },
                  [](Component& to, const Component& from, const CopyMap&) { to._enabled = from._enabled; }}},
  };
  return type;
}

const ComponentType& Component::Description() const { return ClassDescription(); }

}  // namespace zumi
