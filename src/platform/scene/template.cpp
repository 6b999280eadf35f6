/*
 * Expands YAML node descriptions into complete ones and makes live trees from them. `Expand`
 * starts from the template named by `use`, or from an empty map, and lets `Apply` work the written
 * keys into it; children and overrides lead back into the same functions. `Expanded` does this
 * once per template and caches the result, which `Instantiate` hands to `TreeBuilder`. `Load`
 * gives the same object for the same path, and both the cache and the check for circular use
 * depend on that.
 */
#include "platform/scene/template.h"

#include <unordered_map>

#include <fmt/format.h>

#include "platform/core/codec.h"
#include "platform/core/resources.h"
#include "platform/scene/tree_builder.h"

namespace zumi {
namespace {

std::string_view NameOf(const Data& node) {
  const Data* name = node.Find("name");
  return name ? std::string_view(name->text) : "";
}

std::vector<Data>& ChildrenOf(Data& node) {
  Data* children = node.Find("children");
  // Adds an empty `children` list if there is none, so even a lookup can change the node.
  return (children ? *children : node.Set("children", {Data::Kind::List})).items;
}

Data* FindChild(Data& node, std::string_view name) {
  for (Data& child : ChildrenOf(node)) {
    // A child without a name can never be found, and so cannot be changed or removed by path.
    if (!name.empty() && NameOf(child) == name) return &child;
  }
  return nullptr;
}

// Follows a path one name at a time: `Panel/Title` finds `Panel`, then looks for `Title` inside
// it. `asker` is the data that wrote the path, and a missing child is reported against it.
Data& Descend(Data& node, std::string_view path, const Data& asker) {
  const std::size_t slash = path.find('/');
  Data* child = FindChild(node, path.substr(0, slash));
  if (!child) asker.Fail(fmt::format("[{}] has no child [{}]", NameOf(node), path.substr(0, slash)));
  return slash == path.npos ? *child : Descend(*child, path.substr(slash + 1), asker);
}

/// Takes a component, or the descendant at a path, out of a used template.
void Remove(Data& node, const Data& what) {
  // A key of the node itself takes precedence over a child with the same name.
  if (node.Erase(what.text)) return;
  const Data* doomed = &Descend(node, what.text, what);
  const std::size_t slash = what.text.rfind('/');
  auto& siblings = ChildrenOf(slash == std::string::npos ? node : Descend(node, what.text.substr(0, slash), what));
  // The pointer difference gives the index, which holds only while both lookups reach the same
  // unchanged list.
  siblings.erase(siblings.begin() + (doomed - siblings.data()));
}

void Apply(Data& node, const Data& written);

/// A child with the name of one that the used template has changes that one; any other is added.
void ApplyChildren(Data& node, const Data& children) {
  if (!children.IsList()) children.Fail("expected a list of nodes");
  // Names are copied before anything is added, so only children from the template can be matched.
  // With A inherited, writing A, B, B changes A and adds two separate Bs.
  std::vector<std::string> inherited;
  for (const Data& child : ChildrenOf(node)) inherited.emplace_back(NameOf(child));

  for (const Data& written : children.items) {
    const bool isInherited = std::count(inherited.begin(), inherited.end(), NameOf(written)) > 0;
    if (Data* existing = isInherited ? FindChild(node, NameOf(written)) : nullptr) {
      // A written child with its own `use` replaces the inherited one entirely instead of being
      // merged into it.
      written.Find("use") ? void(*existing = Template::Expand(written)) : Apply(*existing, written);
      continue;
    }
    auto& siblings = ChildrenOf(node);
    const int count = static_cast<int>(siblings.size());
    const Data* index = written.Find("index");
    // Out-of-range positions are clamped: among 3 siblings, 9 inserts at the end and -1 at the
    // front.
    siblings.insert(siblings.begin() + (index ? std::clamp(ReadAs<int>(*index), 0, count) : count),
                    Template::Expand(written));
  }
}

void Apply(Data& node, const Data& written) {
  if (!written.IsMap()) written.Fail("expected a node");
  // Removal runs before the other keys, wherever it is written, so a removed child can be written
  // anew under `children`.
  if (const Data* removed = written.Find("remove")) {
    if (!removed->IsList()) removed->Fail("expected a list");
    for (const Data& what : removed->items) Remove(node, what);
  }
  // Keys take effect in written order, so an `override` reaches a child added by `children` only
  // when it comes after it.
  for (std::size_t i = 0; i < written.keys.size(); ++i) {
    const std::string& key = written.keys[i];
    Data value = written.items[i];
    if (key == "use" || key == "remove" || key == "index") continue;
    if (key == "children") {
      ApplyChildren(node, value);
    } else if (key == "override") {
      if (!value.IsMap()) value.Fail("expected a map from paths to changes");
      for (std::size_t j = 0; j < value.keys.size(); ++j) {
        Apply(Descend(node, value.keys[j], value.items[j]), value.items[j]);
      }
    } else {
      if (key == "rect" && value.IsScalar()) value.Set("anchor", Data(value));
      // A capitalised key with nothing after it becomes an empty map instead of staying null. The
      // cast is needed because `isupper` is undefined for negative characters.
      if (value.IsNull() && std::isupper(static_cast<unsigned char>(key[0]))) value.kind = Data::Kind::Map;
      Data* existing = node.Find(key);
      existing ? existing->Merge(value) : void(node.Set(key, std::move(value)));
    }
  }
}

}  // namespace

Data Template::Expand(const Data& written) {
  Data node{.kind = Data::Kind::Map, .file = written.file, .line = written.line};
  if (const Data* use = written.Find("use")) {
    const TemplatePtr used = Load(use->text);
    if (!used) use->Fail(fmt::format("there is no template [{}]", use->text));
    node = used->Expanded();
  }
  Apply(node, written);
  return node;
}

TemplatePtr Template::Load(const std::string& path) {
  static std::unordered_map<std::string, TemplatePtr> known;
  if (const auto found = known.find(path); found != known.end()) return found->second;
  // A missing resource is not remembered, so a later call looks for it again.
  if (!Resources::Find(path, ".yaml")) return nullptr;
  return known[path] = std::make_shared<Template>(path);
}

const Data& Template::Expanded() const {
  if (_expanded) return *_expanded;
  // If A uses B and B uses A, the second request for A arrives here while the first is still
  // expanding.
  if (_isExpanding) throw ContentError(_path + ".yaml: the template uses itself");
  _isExpanding = true;
  try {
    const Data written = Resources::LoadYaml(_path);
    Data node = Expand(written);
    // Checks `written`, not `node`, so a name inherited through `use` does not count: `UI/Button`
    // is then named `Button`. A path without a slash is taken whole, as `npos + 1` is 0.
    if (!written.Find("name")) node.Set("name", Data::Of(_path.substr(_path.rfind('/') + 1)));
    TreeBuilder::MarkRootOf(node, written.file);
    _expanded = std::move(node);
  } catch (...) {
    // Without this reset, a later attempt after a failure would be reported as circular use.
    _isExpanding = false;
    throw;
  }
  _isExpanding = false;
  return *_expanded;
}

Ref<Node> Instantiate(const TemplatePtr& source, const Destination& destination) {
  if (!source) throw ContentError("a template that was never set cannot be instantiated");
  return TreeBuilder::Place(TreeBuilder::Build(source->Expanded()), destination);
}

Ref<Node> Instantiate(const std::string& path, const Destination& destination) {
  const TemplatePtr source = Template::Load(path);
  if (!source) throw ContentError(fmt::format("there is no template [{}]", path));
  return Instantiate(source, destination);
}

Ref<Node> Instantiate(Ref<Node> original, const Destination& destination) {
  return TreeBuilder::Place(TreeBuilder::Copy(*original), destination);
}

}  // namespace zumi
