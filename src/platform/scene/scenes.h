#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/scene/node.h"

namespace zumi {

/// A loaded scene: the resource "Scenes/<name>", whose `children` are the scene's roots.
class Scene final : public Object {
 public:
  /// Takes over the children of `tree`, if there is one.
  explicit Scene(std::string name, std::unique_ptr<Node> tree = nullptr);

  const std::string& Name() const { return _name; }
  /// The place in the build order, or -1.
  int BuildIndex() const;
  std::vector<Ref<Node>> Roots() const { return _holder->Children(); }
  /// The node at "Root/Child", active or not.
  Ref<Node> Find(std::string_view path) const { return _holder->Find(path); }

  /// The hidden parent of the roots.
  Node& Holder() const { return *_holder; }

 private:
  std::string _name;
  std::unique_ptr<Node> _holder;
};

enum class LoadSceneMode { Single, Additive };

/// How far a load has come.
struct SceneLoad {
  float progress = 0;
  bool isDone = false;
  bool hasFailed = false;  ///< The scene is missing or broken. That is logged, and the loaded scenes stay.
};

/// Loads and unloads take effect between frames.
namespace Scenes {

inline Event<Ref<Scene>, LoadSceneMode> OnSceneLoaded;
inline Event<const std::string&> OnSceneUnloaded;
inline Event<Ref<Scene>> OnActiveSceneChanged;

void SetBuildOrder(std::vector<std::string> names);
const std::vector<std::string>& BuildOrder();
/// Empty text for an index outside the build order.
std::string NameAt(int buildIndex);
bool Exists(const std::string& name);

void Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
/// Spreads the load over two frames: one reads the file, the next makes the nodes.
std::shared_ptr<const SceneLoad> LoadAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
/// The only loaded scene is never unloaded.
void Unload(const std::string& name);

/// Before the first load, an empty scene without a name.
Ref<Scene> Active();
std::vector<Ref<Scene>> Loaded();
Ref<Scene> FindLoaded(std::string_view name);
/// Holds the roots that outlive scenes; it is not one of the loaded scenes.
Scene& Kept();

/// Of the active nodes in all scenes and under kept roots, the first with that name, or all components of a class.
Ref<Node> FindNode(std::string_view name);
template <class T>
std::vector<Ref<T>> FindComponents() {
  std::vector<Ref<T>> all = Kept().Holder().GetComponentsInChildren<T>();
  for (const Ref<Scene>& scene : Loaded()) {
    for (Ref<T>& found : scene->Holder().GetComponentsInChildren<T>()) all.push_back(std::move(found));
  }
  return all;
}

// For the frame loop.

/// Raised for each new scene just before its nodes come to life.
inline Event<LoadSceneMode> OnSceneStarting;
void ApplyChanges();
void DestroyAll();

}  // namespace Scenes
}  // namespace zumi
