#pragma once

namespace zumi {

enum class Axis { Horizontal, Vertical };

/// A component that has a wish for its node's size. It calls `Node::MarkShapeChanged` when that wish changes.
class LayoutSource {
 public:
  /// Negative for no wish. A height is for the node's present width.
  virtual float PreferredSize(Axis axis) = 0;
  /// Of a node's sources with a wish, those of the highest priority count.
  virtual int LayoutPriority() const { return 0; }

 protected:
  ~LayoutSource() = default;
};

}  // namespace zumi
