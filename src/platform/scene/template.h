#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/data.h"
#include "platform/scene/node.h"

namespace zumi {

class Template;
using TemplatePtr = std::shared_ptr<const Template>;

/// A tree of nodes described in a YAML resource. docs/architecture.md shows the format.
class Template {
 public:
  /// Null when there is no such resource. The file is read when it is first needed.
  static TemplatePtr Load(const std::string& path);

  explicit Template(std::string path) : _path(std::move(path)) {}

  const std::string& Path() const { return _path; }
  /// The description with every `use`, `override` and `remove` worked in. Throws `ContentError`.
  const Data& Expanded() const;
  static Data Expand(const Data& written);

 private:
  std::string _path;
  mutable std::optional<Data> _expanded;
  mutable bool _isExpanding = false;
};

/// Where a new tree goes. It keeps its template's local placement unless a world position is given.
struct Destination {
  Destination() = default;
  Destination(Ref<Node> parent, std::optional<Vec2> worldPosition = {})
      : parent(std::move(parent)), worldPosition(worldPosition) {}
  Destination(Node& parent) : parent(parent) {}

  Ref<Node> parent;  ///< Empty for a root of the active scene.
  std::optional<Vec2> worldPosition;
};

/// A new tree from a template, from a template's resource path, or as a copy of a live node. Where it is active, its
/// `OnCreate`s have run on return. A missing or broken template throws `ContentError`.
Ref<Node> Instantiate(const TemplatePtr& source, const Destination& destination = {});
Ref<Node> Instantiate(const std::string& path, const Destination& destination = {});
Ref<Node> Instantiate(Ref<Node> original, const Destination& destination = {});

/// The same, giving a component of the new tree's root.
template <class T, class Source>
Ref<T> Instantiate(const Source& source, const Destination& destination = {}) {
  return Instantiate(source, destination)->template GetComponent<T>();
}

}  // namespace zumi
