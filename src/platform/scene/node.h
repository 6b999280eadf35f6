#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/maths.h"
#include "platform/core/ref.h"

namespace zumi {

class Component;
class Scene;
struct Data;

/// Where a node lies in its parent. Y points up.
struct Placement {
  Vec2 anchorMin{0.5f}, anchorMax{0.5f};  ///< Fractions of the parent's rectangle.
  Vec2 pivot{0.5f};                       ///< A fraction of the own rectangle.
  Vec2 anchoredPosition{0};               ///< From the anchors to the pivot.
  Vec2 sizeDelta{100};                    ///< The size beyond what the anchors span.
  Vec2 scale{1};
  float rotation = 0;  ///< Degrees, anticlockwise.
  bool mirrored = false;
};

/// A rectangle in a scene's tree, with its children and its components.
class Node final : public Object {
 public:
  /// A new empty node under `parent`, or at the root of the active scene.
  static Ref<Node> Create(std::string name, Ref<Node> parent = nullptr);
  static std::size_t CountAlive();

  ~Node() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  /// The names from the root down, joined by "/".
  std::string Path() const;

  // Life

  bool IsActiveSelf() const { return _isActiveSelf; }
  bool IsActiveInHierarchy() const { return _isActive; }
  void SetActive(bool active);
  /// Takes effect later in this frame, or after `delay` seconds of game time.
  void Destroy(float delay = 0);
  void DestroyChildren();
  /// Whether this node or an ancestor will be gone by the end of the frame.
  bool IsBeingDestroyed() const;
  /// Takes this node's root out of its scene, so that no scene change destroys it.
  void KeepAcrossScenes();
  /// Empty under a kept root.
  Ref<Scene> GetScene() const;

  // Tree

  Ref<Node> Parent() const;
  /// Becomes the last child of `parent`, or a root of the active scene.
  void SetParent(Ref<Node> parent, bool keepWorldPlacement = true);
  /// Also true for the node itself.
  bool IsInside(const Node& ancestor) const;
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Ref<Node> Child(int index) const { return _children.at(index).get(); }
  /// A copy of the list, safe to walk while the tree changes.
  std::vector<Ref<Node>> Children() const;
  /// The descendant at "Child/Grandchild", active or not.
  Ref<Node> Find(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(_parent->ChildCount()); }

  // Components

  template <class T>
  Ref<T> AddComponent() {
    return static_cast<T*>(&AddComponent(std::make_unique<T>()));
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  Ref<T> GetComponent() const {
    for (const auto& component : _components) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  /// On this node or the nearest ancestor that has one.
  template <class T>
  Ref<T> GetComponentInParent() const {
    for (const Node* node = this; node; node = node->_parent) {
      if (Ref<T> found = node->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  /// On this node and its descendants, parents first.
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> all;
    for (Component* component : ComponentsInTree(includeInactive)) {
      if (T* found = dynamic_cast<T*>(component)) all.emplace_back(found);
    }
    return all;
  }

  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    const auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  /// Calls the described method of that name on each component that has one, and tells whether any did.
  bool Send(std::string_view method, const Data& argument);

  /// For passes that only read: the lists must not change while they are walked.
  const std::vector<std::unique_ptr<Node>>& ChildList() const { return _children; }
  const std::vector<std::unique_ptr<Component>>& ComponentList() const { return _components; }
  std::vector<Component*> ComponentsInTree(bool includeInactive) const;

  // Rectangle

  const Placement& GetPlacement() const { return _placement; }
  void SetPlacement(const Placement& placement);

  Vec2 AnchorMin() const { return _placement.anchorMin; }
  Vec2 AnchorMax() const { return _placement.anchorMax; }
  /// Keeps the offsets.
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return _placement.pivot; }
  /// Keeps the anchored position.
  void SetPivot(Vec2 pivot);
  Vec2 AnchoredPosition() const { return _placement.anchoredPosition; }
  void SetAnchoredPosition(Vec2 position);
  Vec2 SizeDelta() const { return _placement.sizeDelta; }
  void SetSizeDelta(Vec2 sizeDelta);
  /// From the lower left anchor to the lower left corner, and from the upper right anchor to the upper right corner.
  Vec2 OffsetMin() const { return AnchoredPosition() - SizeDelta() * Pivot(); }
  Vec2 OffsetMax() const { return OffsetMin() + SizeDelta(); }
  void SetOffsets(Vec2 min, Vec2 max);
  /// Fills the parent.
  void Stretch();

  Vec2 Size() const { return LocalRect().Size(); }
  /// Sets the size whatever the anchors are.
  void SetSize(Vec2 size);
  /// The rectangle in the node's own space, where the pivot is the origin.
  const Rect& LocalRect() const { return _isStale ? Resolved()._rect : _rect; }
  /// The upright box around the rectangle, in world units.
  Rect WorldBounds() const { return LocalToWorld().Bounds(LocalRect()); }

  // Transform

  /// From the parent's pivot to the own.
  Vec2 LocalPosition() const { return AnchorPoint() + AnchoredPosition(); }
  void SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - AnchorPoint()); }
  Vec2 LocalScale() const { return _placement.scale; }
  void SetLocalScale(Vec2 scale);
  float LocalRotation() const { return _placement.rotation; }
  void SetLocalRotation(float degrees);
  /// Half a turn about y.
  bool IsMirrored() const { return _placement.mirrored; }
  void SetMirrored(bool mirrored);
  /// A scale on top of `LocalScale` for a control's own feedback, which so never fights a tween.
  void SetSwell(float factor);

  Vec2 WorldPosition() const { return LocalToWorld().Point(Vec2(0)); }
  void SetWorldPosition(Vec2 position) { SetLocalPosition(_parent->ToLocal(position)); }
  Vec2 WorldScale() const;
  float WorldRotation() const;
  void SetWorldRotation(float degrees);

  const Affine& LocalToWorld() const { return _isStale ? Resolved()._toWorld : _toWorld; }
  Vec2 ToWorld(Vec2 localPoint) const { return LocalToWorld().Point(localPoint); }
  Vec2 ToLocal(Vec2 worldPoint) const { return LocalToWorld().Inverse().Point(worldPoint); }

  /// Changes whenever something in this subtree that a layout depends on does: a size, a child, a text.
  std::uint64_t ShapeVersion() const { return _shapeVersion; }
  void MarkShapeChanged();

 private:
  friend class Lifecycle;
  friend class Scene;
  friend class TreeBuilder;

  explicit Node(std::string name);

  Node& Attach(std::unique_ptr<Node> child);
  std::unique_ptr<Node> Detach();
  Component& Attach(std::unique_ptr<Component> component);
  bool IsMirroredInWorld() const;
  float TurnDirection() const { return LocalToWorld().Determinant() < 0 ? -1.f : 1.f; }
  Vec2 AnchorPoint() const;
  void MarkStale();
  const Node& Resolved() const;

  std::string _name;
  std::string _tag;
  Node* _parent = nullptr;
  Scene* _holderOf = nullptr;  ///< Set on the hidden node that holds a scene's roots.
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  Placement _placement;
  float _swell = 1;
  std::uint64_t _shapeVersion = 0;
  bool _isActiveSelf = true;
  bool _isActive = false;
  bool _isDoomed = false;
  bool _isDying = false;

  // The descendants of a stale node are all stale.
  mutable bool _isStale = true;
  mutable Rect _rect;
  mutable Affine _toWorld;
};

}  // namespace zumi
