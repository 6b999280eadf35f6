#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/node.h"

namespace zumi {

class CanvasGroup;
class Graphic;

/// One thing about a node that tweens and clips change, as up to four numbers.
class NodeProperty {
 public:
  enum class Kind {
    None,
    LocalPosition,
    WorldPosition,
    AnchoredPosition,
    LocalRotation,
    WorldRotation,
    Scale,
    Size,
    Alpha,  ///< Of the node's canvas group, or else of its graphic.
    Color,  ///< Of the node's graphic, or else the alpha of its canvas group.
    Active,
  };
  using Value = glm::vec4;

  static Value Pack(float number) { return {number, 0, 0, 0}; }
  static Value Pack(Vec2 pair) { return {pair.x, pair.y, 0, 0}; }
  static Value Pack(Color color) { return {color.r, color.g, color.b, color.a}; }

  NodeProperty(Ref<Node> node, Kind kind);

  const Ref<Node>& GetNode() const { return _node; }
  Kind GetKind() const { return _kind; }
  /// False for an alpha or a colour of a node that has neither.
  bool Exists() const;

  Value Get() const;
  void Set(const Value& value) const;

 private:
  Ref<Node> _node;
  Kind _kind;
  Ref<CanvasGroup> _group;
  Ref<Graphic> _graphic;
};

}  // namespace zumi
