#pragma once

#include <array>
#include <optional>

#include "platform/scene/component.h"

namespace zumi {

class Collider;

/// For a component that wants to know what the collider on its node touches.
class ContactHandler {
 public:
  virtual void OnContactEnter(Collider&) {}
  /// In every frame of a contact, the first included.
  virtual void OnContactStay(Collider&) {}
  /// Also when either side is hidden or destroyed, while both still exist.
  virtual void OnContactExit(Collider&) {}

 protected:
  ~ContactHandler() = default;
};

/// An area that follows its node and notices other such areas. It pushes nothing.
class Collider : public Component {
 public:
  /// Everything within `radius` of the convex figure that the points span, in world units.
  struct Shape {
    std::array<Vec2, 4> points{};
    int count = 1;
    float radius = 0;
  };

  /// In the node's own space. Until they are set, the collider covers the node's rectangle.
  Vec2 Size() const { return _size.value_or(GetNode().Size()); }
  void SetSize(Vec2 size) { _size = size; }
  /// From the pivot to the collider's centre.
  Vec2 Offset() const { return _offset.value_or(GetNode().LocalRect().Center()); }
  void SetOffset(Vec2 offset) { _offset = offset; }

  const std::string& Tag() const { return GetNode().Tag(); }
  virtual Shape WorldShape() const = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;

  std::optional<Vec2> _size;
  std::optional<Vec2> _offset;

  DESCRIBE(Collider, Component, _size, _offset)
};

class BoxCollider : public Collider {
 public:
  Shape WorldShape() const override;

  DESCRIBE(BoxCollider, Collider)
};

/// Round at the ends of its longer side; a circle when both sides are equal.
class CapsuleCollider : public Collider {
 public:
  Shape WorldShape() const override;

  DESCRIBE(CapsuleCollider, Collider)
};

namespace Contacts {

/// An enabled collider that touches the circle, if there is one.
Ref<Collider> FindTouching(Vec2 worldCenter, float radius);

/// For the frame loop: finds and reports this frame's contacts.
void Detect();

}  // namespace Contacts
}  // namespace zumi
