#include "platform/scene/node.h"

#include "platform/scene/component.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/scenes.h"

namespace zumi {
namespace {

std::size_t nodesAlive = 0;

void CollectComponents(const Node& node, bool includeInactive, std::vector<Component*>& all) {
  for (const auto& component : node.ComponentList()) all.push_back(component.get());
  for (const auto& child : node.ChildList()) {
    if (includeInactive || child->IsActiveSelf()) CollectComponents(*child, includeInactive, all);
  }
}

}  // namespace

Node::Node(std::string name) : _name(std::move(name)) { ++nodesAlive; }

Node::~Node() {
  Expire();
  --nodesAlive;
}

Ref<Node> Node::Create(std::string name, Ref<Node> parent) {
  Node& node = (parent ? *parent : Scenes::Active()->Holder()).Attach(std::unique_ptr<Node>(new Node(std::move(name))));
  Lifecycle::UpdateActivity(node);
  return node;
}

std::size_t Node::CountAlive() { return nodesAlive; }

std::string Node::Path() const { return Parent() ? _parent->Path() + "/" + _name : _name; }

void Node::SetActive(bool active) {
  if (std::exchange(_isActiveSelf, active) == active) return;
  MarkShapeChanged();
  Lifecycle::UpdateActivity(*this);
}

void Node::Destroy(float delay) { Lifecycle::Doom(*this, delay); }

void Node::DestroyChildren() {
  for (const auto& child : _children) child->Destroy();
}

bool Node::IsBeingDestroyed() const { return _isDoomed || _isDying || (_parent && _parent->IsBeingDestroyed()); }

void Node::KeepAcrossScenes() {
  if (Parent()) return _parent->KeepAcrossScenes();
  if (!GetScene()) return;
  Scenes::Kept().Holder().Attach(Detach());
  Lifecycle::UpdateActivity(*this);
}

Ref<Scene> Node::GetScene() const {
  if (_parent) return _parent->GetScene();
  return _holderOf == &Scenes::Kept() ? nullptr : _holderOf;
}

Ref<Node> Node::Parent() const { return _parent && !_parent->_holderOf ? _parent : nullptr; }

void Node::SetParent(Ref<Node> parent, bool keepWorldPlacement) {
  Node& target = parent ? *parent : Scenes::Active()->Holder();
  if (target.IsInside(*this)) throw std::logic_error("[" + Path() + "] cannot become its own descendant");

  const Vec2 position = WorldPosition(), scale = WorldScale(), size = Size();
  const float rotation = WorldRotation();
  const bool mirrored = IsMirroredInWorld();
  target.Attach(Detach());
  if (keepWorldPlacement) {
    if (const Vec2 outer = target.WorldScale(); outer.x != 0 && outer.y != 0) SetLocalScale(scale / outer);
    SetMirrored(mirrored != target.IsMirroredInWorld());
    SetWorldRotation(rotation);
    SetSize(size);
    SetWorldPosition(position);
  }
  Lifecycle::UpdateActivity(*this);
}

bool Node::IsInside(const Node& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

std::vector<Ref<Node>> Node::Children() const {
  std::vector<Ref<Node>> children;
  children.reserve(_children.size());
  for (const auto& child : _children) children.emplace_back(child.get());
  return children;
}

Ref<Node> Node::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (const auto& child : _children) {
    if (child->_name == path.substr(0, slash)) return slash == path.npos ? *child : child->Find(path.substr(slash + 1));
  }
  return nullptr;
}

int Node::SiblingIndex() const {
  const auto& siblings = _parent->_children;
  const auto self = std::find_if(siblings.begin(), siblings.end(), [this](auto& one) { return one.get() == this; });
  return static_cast<int>(self - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  const auto first = _parent->_children.begin();
  const int from = SiblingIndex(), to = std::clamp(index, 0, _parent->ChildCount() - 1);
  if (from < to) std::rotate(first + from, first + from + 1, first + to + 1);
  if (to < from) std::rotate(first + to, first + from, first + from + 1);
  if (from != to) MarkShapeChanged();
}

Component& Node::AddComponent(std::unique_ptr<Component> component) {
  Component& added = Attach(std::move(component));
  MarkShapeChanged();
  Lifecycle::Introduce({&added});
  Lifecycle::Reconcile(added);
  return added;
}

bool Node::Send(std::string_view method, const Data& argument) {
  bool isHeard = false;
  for (std::size_t i = 0, count = _components.size(); i < count; ++i) {
    if (const auto* described = _components[i]->Description().FindMethod(method)) {
      BoundMethod{*_components[i], described, argument}();
      isHeard = true;
    }
  }
  return isHeard;
}

std::vector<Component*> Node::ComponentsInTree(bool includeInactive) const {
  std::vector<Component*> all;
  CollectComponents(*this, includeInactive, all);
  return all;
}

Node& Node::Attach(std::unique_ptr<Node> child) {
  child->_parent = this;
  child->MarkStale();
  child->MarkShapeChanged();
  return *_children.emplace_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach() {
  MarkShapeChanged();
  const auto place = _parent->_children.begin() + SiblingIndex();
  std::unique_ptr<Node> self = std::move(*place);
  std::exchange(_parent, nullptr)->_children.erase(place);
  return self;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
  component->_node = this;
  return *_components.emplace_back(std::move(component));
}

}  // namespace zumi
