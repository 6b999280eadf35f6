/*
 * Builds a tree of nodes from an expanded description, or copies an existing tree, in two passes
 * each. Build first makes every node and component and records an entry per node, parents before
 * children; only then does it read fields and placements, so a reference can reach a component
 * anywhere in the tree. While fields are read, Resolve answers references from the entry at
 * `_current`. Copy also finishes the whole new tree before it copies field values, using a map
 * from originals to copies. Place attaches a finished tree and is the one step that calls
 * Lifecycle.
 */
#include "platform/scene/tree_builder.h"

#include <fmt/format.h>

#include "platform/scene/component.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/scenes.h"

namespace zumi {
namespace {

// Begins with a parenthesis, so IsComponentKey rejects it; MakeNodes has to let it pass by name,
// as it does `rect`.
constexpr std::string_view kRootOfKey = "(root of)";

struct AnchorPreset {
  std::string_view name;
  Vec2 min, max;
};

// Here y grows upwards, so the top is 1. An axis with equal min and max is pinned to a point, one
// with different values stretches. "center" has to stay first, because ReadAnchor takes the first
// entry as the default.
const AnchorPreset kAnchorPresets[] = {
    {"center", {.5, .5}, {.5, .5}},    {"top", {.5, 1}, {.5, 1}},          {"bottom", {.5, 0}, {.5, 0}},
    {"left", {0, .5}, {0, .5}},        {"right", {1, .5}, {1, .5}},        {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},     {"bottom-left", {0, 0}, {0, 0}},    {"bottom-right", {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}},       {"stretch-x", {0, .5}, {1, .5}},    {"stretch-y", {.5, 0}, {.5, 1}},
    {"stretch-top", {0, 1}, {1, 1}},   {"stretch-bottom", {0, 0}, {1, 0}}, {"stretch-left", {0, 0}, {0, 1}},
    {"stretch-right", {1, 0}, {1, 1}},
};

/// A node's `rect` as content writes it.
struct WrittenRect {
  Data anchor, pivot;
  std::optional<Vec2> anchorMin, anchorMax, size;
  std::optional<Edges> margin;
  Vec2 at{0}, scale{1};
  float rotation = 0;
  bool mirrored = false;

  DESCRIBE_RECORD(WrittenRect, (), anchor, pivot, anchorMin, anchorMax, size, margin, at, scale, rotation, mirrored)
};

AnchorPreset ReadAnchor(const Data& data) {
  // A list is a single point: [0.5, 1] becomes both min and max, so it never stretches.
  if (data.IsList()) return {"", ReadAs<Vec2>(data), ReadAs<Vec2>(data)};
  for (const AnchorPreset& preset : kAnchorPresets) {
    // Null data matches in the first round, which makes an omitted anchor or pivot "center".
    if (data.IsNull() || preset.name == data.text) return preset;
  }
  data.Fail(fmt::format("[{}] is not a place such as top-left or stretch", data.text));
}

// A written size wins over the natural shape of a component, and that wins over the default.
// Explicit `anchorMin` and `anchorMax` each override their half of the `anchor` preset.
Placement ReadPlacement(const Data* data, const std::optional<Component::NaturalShape>& natural) {
  const WrittenRect written = data ? ReadAs<WrittenRect>(*data) : WrittenRect();
  const AnchorPreset anchor = ReadAnchor(written.anchor);
  Placement placement{.anchorMin = written.anchorMin.value_or(anchor.min),
                      .anchorMax = written.anchorMax.value_or(anchor.max),
                      .pivot = ReadAnchor(written.pivot).min,
                      .anchoredPosition = written.at,
                      .scale = written.scale,
                      .rotation = written.rotation,
                      .mirrored = written.mirrored};
  // A natural size applies only when both axes are pinned. The natural pivot comes along with it,
  // unless the content wrote its own.
  if (natural && !written.size && placement.anchorMin == placement.anchorMax) {
    placement.sizeDelta = natural->size;
    if (written.pivot.IsNull()) placement.pivot = natural->pivot;
  }
  if (written.size) placement.sizeDelta = *written.size;

  const Edges margin = written.margin.value_or(Edges());
  const Vec2 low{margin.left, margin.bottom}, high{margin.right, margin.top};
  for (int axis : {0, 1}) {
    // Margins act on stretched axes alone; on a pinned axis they are ignored.
    if (placement.anchorMin[axis] == placement.anchorMax[axis]) continue;
    // On a stretched axis the size delta is added to the span between the anchors, so 0 fills that
    // span exactly.
    if (!written.size) placement.sizeDelta[axis] = 0;
    placement.sizeDelta[axis] -= low[axis] + high[axis];
    // Shifts the pivot to match the inset. With left 10, right 30 and pivot 0.5, the width shrinks
    // by 40 and the position moves by Lerp(10, -30, 0.5) = -10, which is where the middle of the
    // remaining box lies.
    placement.anchoredPosition[axis] += Lerp(low[axis], -high[axis], placement.pivot[axis]);
  }
  return placement;
}

bool IsComponentKey(const std::string& key) { return !key.empty() && key[0] >= 'A' && key[0] <= 'Z'; }

/// The child of that name, or else the one nearest descendant that has it.
Node& FindBelow(const Node& node, std::string_view name, const Data& reference) {
  // Searches breadth first, one whole level at a time. The starting node itself is never a match.
  std::vector<const Node*> level{&node};
  while (!level.empty()) {
    std::vector<const Node*> next;
    Node* found = nullptr;
    for (const Node* parent : level) {
      for (const auto& child : parent->ChildList()) {
        next.push_back(child.get());
        if (child->Name() != name) continue;
        // A repeated name is an error only at the nearest depth where it occurs; namesakes further
        // down are not looked at.
        if (found) reference.Fail(fmt::format("[{}] has more than one [{}]", node.Name(), name));
        found = child.get();
      }
    }
    // Checked after the whole level, not at the first match, so that a second match beside it is
    // noticed.
    if (found) return *found;
    level = std::move(next);
  }
  reference.Fail(fmt::format("[{}] has no descendant [{}]", node.Name(), name));
}

}  // namespace

// One node can carry marks for several files, so a mark is appended to the list, which is made on
// first use. The pointer is stored as it is and RootOf compares addresses, so `file` must be the
// same pointer that the references of that file carry.
void TreeBuilder::MarkRootOf(Data& description, const std::string* file) {
  Data* files = description.Find(kRootOfKey);
  (files ? *files : description.Set(kRootOfKey, {Data::Kind::List})).items.push_back({.file = file});
}

std::unique_ptr<Node> TreeBuilder::Build(const Data& description) {
  TreeBuilder builder;
  std::unique_ptr<Node> root = builder.MakeNodes(description, -1);
  // `_current` has to advance in step with the entries, since RootOf and "self" read it to know
  // whose fields are being filled in.
  for (const Entry& entry : builder._entries) {
    builder.FillIn(entry);
    ++builder._current;
  }
  return root;
}

std::unique_ptr<Node> TreeBuilder::MakeNodes(const Data& description, int parent) {
  std::unique_ptr<Node> node(new Node(""));
  // Taken before the children recurse, so a parent precedes its descendants and the tree's root is
  // entry 0. Children keep this index instead of a pointer, because `_entries` may reallocate as
  // it grows. The entry points into the description, which must outlive both passes.
  const int index = static_cast<int>(_entries.size());
  _entries.push_back({node.get(), &description, parent});

  for (std::size_t i = 0; i < description.keys.size(); ++i) {
    const std::string& key = description.keys[i];
    const Data& value = description.items[i];
    if (IsComponentKey(key)) {
      // "AudioSource#2" is a second component of one class.
      const ComponentType* type = ComponentType::Find(std::string_view(key).substr(0, key.find('#')));
      // A type that is known but has no `make` cannot be created from content, and is refused like
      // an unknown name.
      if (!type || !type->make) value.Fail(fmt::format("there is no component [{}]", key));
      node->Attach(type->make());
    } else if (key == "children") {
      for (const Data& child : value.items) node->Attach(MakeNodes(child, index));
    } else if (key == "name") {
      ReadValue(node->_name, value);
    } else if (key == "tag") {
      ReadValue(node->_tag, value);
    } else if (key == "active") {
      ReadValue(node->_isActiveSelf, value);
    } else if (key != "rect" && key != kRootOfKey) {
      // `rect` is accepted here but read in FillIn, because the placement may depend on the
      // natural shape of a component whose fields are not read yet.
      value.Fail(fmt::format("a node has no property [{}]", key));
    }
  }
  return node;
}

void TreeBuilder::FillIn(const Entry& entry) const {
  const Data& description = *entry.description;
  std::optional<Component::NaturalShape> natural;
  // Pairs component keys with components by position. This holds because MakeNodes attached
  // exactly one component for each such key, in the same order.
  auto next = entry.node->_components.begin();
  for (std::size_t i = 0; i < description.keys.size(); ++i) {
    if (!IsComponentKey(description.keys[i])) continue;
    Component& component = **next++;
    const Data& fields = description.items[i];
    if (!fields.IsMap()) fields.Fail("expected a map of fields");
    for (std::size_t j = 0; j < fields.keys.size(); ++j) {
      const ComponentType::Field* field = component.Description().FindField(fields.keys[j]);
      if (!field) fields.items[j].Fail(fmt::format("{} has no field [{}]", description.keys[i], fields.keys[j]));
      field->read(component, fields.items[j], *this);
    }
    // Asked after the fields are read, as the answer can depend on them: an Image has no shape
    // until it has its sprite. The first component in key order that gives a shape decides.
    if (!natural) natural = component.GetNaturalShape();
  }
  entry.node->_placement = ReadPlacement(description.Find("rect"), natural);
}

// Climbs from the current node to the nearest ancestor, itself included, that is marked for the
// file in which the reference was written. Without such a mark, paths start at the root of the
// whole tree.
Node& TreeBuilder::RootOf(const Data& reference) const {
  for (int index = _current; index >= 0; index = _entries[index].parent) {
    if (const Data* files = _entries[index].description->Find(kRootOfKey)) {
      for (const Data& mark : files->items) {
        if (mark.file == reference.file) return *_entries[index].node;
      }
    }
  }
  return *_entries.front().node;
}

// Follows the path one name at a time: "@Panel/Title" finds Panel below the root of the file, then
// Title below Panel. "@" alone means that root, "." stays in place, and "self" jumps to the node
// being filled in. The result holds the node first, then its components in order.
std::vector<Object*> TreeBuilder::Resolve(const Data& reference) const {
  if (!reference.text.starts_with('@')) Reject(reference, "a reference such as \"@Panel/Title\"");
  Node* node = &RootOf(reference);
  for (std::string_view rest = std::string_view(reference.text).substr(1); !rest.empty();) {
    const std::string_view name = rest.substr(0, rest.find('/'));
    // Drops the name and its slash. The last name has no slash after it, so the count is capped at
    // what is left.
    rest.remove_prefix(std::min(rest.size(), name.size() + 1));
    if (name != ".") node = name == "self" ? _entries[_current].node : &FindBelow(*node, name, reference);
  }
  std::vector<Object*> objects{node};
  for (const auto& component : node->_components) objects.push_back(component.get());
  return objects;
}

std::unique_ptr<Node> TreeBuilder::CopyNodes(const Node& original, CopyMap& copies) {
  std::unique_ptr<Node> node(new Node(original._name));
  node->_tag = original._tag;
  node->_isActiveSelf = original._isActiveSelf;
  node->_placement = original._placement;
  copies[&original] = node.get();
  for (const auto& component : original._components) {
    // A component whose type has no `make` is left out of the copy and of the map, and Copy skips
    // it for that reason.
    if (const auto make = component->Description().make) copies[component.get()] = &node->Attach(make());
  }
  for (const auto& child : original._children) node->Attach(CopyNodes(*child, copies));
  return node;
}

std::unique_ptr<Node> TreeBuilder::Copy(const Node& original) {
  CopyMap copies;
  std::unique_ptr<Node> root = CopyNodes(original, copies);
  for (const Component* component : original.ComponentsInTree(true)) {
    const auto copy = copies.find(component);
    if (copy == copies.end()) continue;
    // Each type lists its own fields, so the chain of bases is walked to copy inherited ones too.
    // The map is complete by now and covers nodes and components anywhere in the tree.
    for (const ComponentType* type = &component->Description(); type; type = type->base) {
      for (const auto& field : type->fields) field.copy(static_cast<Component&>(*copy->second), *component, copies);
    }
  }
  return root;
}

Ref<Node> TreeBuilder::Place(std::unique_ptr<Node> tree, const Destination& destination) {
  // Without a parent, the tree goes under the holder of the active scene.
  Node& node = (destination.parent ? *destination.parent : Scenes::Active()->Holder()).Attach(std::move(tree));
  // Follows the attaching, because a world position has meaning only relative to the parent the
  // node ends up under.
  if (destination.worldPosition) node.SetWorldPosition(*destination.worldPosition);
  Lifecycle::Introduce(node.ComponentsInTree(true));
  Lifecycle::UpdateActivity(node);
  return node;
}

}  // namespace zumi
