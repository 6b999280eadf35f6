#pragma once

#include "platform/scene/node.h"

namespace zumi {

/// Makes the touched point the node's pivot, so that the node can follow the finger without a jump.
inline void HoldAt(Node& node, Vec2 worldPoint) {
  node.SetPivot(node.LocalRect().FractionOf(node.ToLocal(worldPoint)));
  node.SetWorldPosition(worldPoint);
}

/// How many times its own size a drop target is. It grows with every miss, so that a small child soon cannot fail.
class MissFactor {
 public:
  int Value() const { return _value; }
  void Miss() { _value = std::min(_value * 2, kLargest); }
  void Hit() { _value = std::max(_value / 2, 1); }

 private:
  static constexpr int kLargest = 1024;

  int _value = 1;
};

}  // namespace zumi
