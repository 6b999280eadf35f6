#pragma once

#include <optional>

#include "platform/ui/graphic.h"

namespace zumi {

/// A shadow on the table that shows only while the thing that casts it stands in its place.
class RestingShadow : public Component {
 private:
  void OnUpdate() override { GetComponent<Graphic>()->SetAlpha(Strength()); }
  float Strength();

  Ref<Graphic> _caster;
  std::optional<Vec2> _restingPlace;

  DESCRIBE(RestingShadow, Component, _caster)
};

}  // namespace zumi
