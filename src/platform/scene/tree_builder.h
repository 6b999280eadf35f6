#pragma once

#include <memory>
#include <vector>

#include "platform/core/codec.h"
#include "platform/scene/template.h"

namespace zumi {

/// Makes trees of nodes that belong to no scene yet, and on which no callback has run.
class TreeBuilder : private Reader {
 public:
  /// From an expanded template. Throws `ContentError`.
  static std::unique_ptr<Node> Build(const Data& description);
  static std::unique_ptr<Node> Copy(const Node& original);
  /// Puts a tree into a scene and brings it to life.
  static Ref<Node> Place(std::unique_ptr<Node> tree, const Destination& destination);

  /// Notes that the references written in `file` start from this node, wherever it is used.
  static void MarkRootOf(Data& description, const std::string* file);

 private:
  struct Entry {
    Node* node;
    const Data* description;
    int parent;
  };

  std::unique_ptr<Node> MakeNodes(const Data& description, int parent);
  void FillIn(const Entry& entry) const;
  std::vector<Object*> Resolve(const Data& reference) const override;
  Node& RootOf(const Data& reference) const;
  static std::unique_ptr<Node> CopyNodes(const Node& original, CopyMap& copies);

  std::vector<Entry> _entries;
  int _current = 0;
};

}  // namespace zumi
