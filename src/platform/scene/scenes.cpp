/*
 * Keeps the loaded scenes and a separate kept scene, and changes the loaded set through a queue of
 * requests. `Load`, `LoadAsync` and `Unload` only add to that queue; `ApplyChanges` works it off,
 * one step per request. Lookups read the same `loaded` list, whose first entry is the active
 * scene. Scene descriptions come from templates, and `Lifecycle` is told before scenes are
 * destroyed and after new ones are built.
 */
#include "platform/scene/scenes.h"

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/tree_builder.h"

namespace zumi {

Scene::Scene(std::string name, std::unique_ptr<Node> tree) : _name(std::move(name)), _holder(std::move(tree)) {
  const bool isEmpty = !_holder;
  if (isEmpty) _holder.reset(new Node(_name));
  _holder->_holderOf = this;
  _holder->SetPlacement({.sizeDelta = Vec2(0)});
  // Only an empty scene is activated here; `LoadNow` does it for a built tree, after introducing
  // its components.
  if (isEmpty) Lifecycle::UpdateActivity(*_holder);
}

int Scene::BuildIndex() const {
  const auto& order = Scenes::BuildOrder();
  const auto place = std::find(order.begin(), order.end(), _name);
  return place == order.end() ? -1 : static_cast<int>(place - order.begin());
}

namespace Scenes {
namespace {

// A queued change. `LoadAsync` enters at `Read` and moves on to `Load`, while a plain load enters
// at `Load`. The caller of `LoadAsync` shares `load` and follows the progress there.
struct Request {
  enum class Step { Read, Load, Unload };

  Step step;
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<SceneLoad> load = std::make_shared<SceneLoad>();
};

std::vector<std::string> buildOrder;
std::vector<Request> requests;
/// The active scene comes first.
std::vector<std::unique_ptr<Scene>> loaded;
std::unique_ptr<Scene> kept;

const Data& Describe(const std::string& name) {
  const TemplatePtr source = Template::Load("Scenes/" + name);
  if (!source) throw ContentError(fmt::format("there is no scene [{}]", name));
  // The reference stays valid after `source` goes, because `Template::Load` keeps each template it
  // has found in its own cache.
  return source->Expanded();
}

/// Destroys the loaded scenes from `first` up to `last`, and gives their names.
std::vector<std::string> Destroy(std::size_t first, std::size_t last) {
  std::vector<Node*> holders;
  std::vector<std::string> names;
  for (std::size_t i = first; i < last; ++i) {
    holders.push_back(&loaded[i]->Holder());
    // The placeholder scene made by `Active` has no name, so its end is not announced.
    if (!loaded[i]->Name().empty()) names.push_back(loaded[i]->Name());
  }
  // Retiring comes before erasing, so the scenes are still in `loaded` and their nodes still exist
  // during it.
  Lifecycle::Retire(holders);
  loaded.erase(loaded.begin() + first, loaded.begin() + last);
  return names;
}

void LoadNow(const std::string& name, LoadSceneMode mode) {
  // Built before the old scenes go, so that a broken file changes nothing and shared pictures stay loaded.
  auto built = std::make_unique<Scene>(name, TreeBuilder::Build(Describe(name)));
  Scene& scene = *loaded.emplace_back(std::move(built));
  if (mode == LoadSceneMode::Single) {
    // The new scene is at the back, so everything before it goes: [A, B, C] becomes [C], which
    // makes C the active scene.
    for (const std::string& unloaded : Destroy(0, loaded.size() - 1)) OnSceneUnloaded.Raise(unloaded);
  }
  OnSceneStarting.Raise(mode);
  Lifecycle::Introduce(scene.Holder().ComponentsInTree(true));
  Lifecycle::UpdateActivity(scene.Holder());
  if (mode == LoadSceneMode::Single) OnActiveSceneChanged.Raise(scene);
  OnSceneLoaded.Raise(scene, mode);
}

void UnloadNow(const std::string& name) {
  // Searches from the back, so of two scenes with one name the later one goes. The size check
  // keeps the last remaining scene, and an unknown name changes nothing.
  for (std::size_t i = loaded.size(); loaded.size() > 1 && i-- > 0;) {
    if (loaded[i]->Name() != name) continue;
    Destroy(i, i + 1);
    OnSceneUnloaded.Raise(name);
    if (i == 0) OnActiveSceneChanged.Raise(Active());
    return;
  }
}

/// Takes the request's next step, and tells whether that was its last.
bool Advance(Request& request) {
  try {
    switch (request.step) {
      case Request::Step::Read:
        // The result is dropped on purpose: expanding fills the template's cache, so the `Load`
        // step need not read the file again.
        Describe(request.name);
        request.step = Request::Step::Load;
        request.load->progress = 0.5f;
        return false;
      case Request::Step::Load:
        LoadNow(request.name, request.mode);
        break;
      case Request::Step::Unload:
        UnloadNow(request.name);
        break;
    }
  } catch (const ContentError& error) {
    Log::Error("Scene [{}] cannot be loaded: {}", request.name, error.what());
    // A failed load still ends with `progress` 1 and `isDone` true, so success has to be told by
    // `hasFailed`.
    request.load->hasFailed = true;
  }
  request.load->progress = 1;
  request.load->isDone = true;
  return true;
}

// Searches depth first, testing a child before its own children. An inactive child is skipped with
// its whole subtree, and `parent` itself is not tested.
Ref<Node> FindActive(const Node& parent, std::string_view name) {
  for (const auto& child : parent.ChildList()) {
    if (!child->IsActiveInHierarchy()) continue;
    if (child->Name() == name) return *child;
    if (Ref<Node> found = FindActive(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void SetBuildOrder(std::vector<std::string> names) { buildOrder = std::move(names); }
const std::vector<std::string>& BuildOrder() { return buildOrder; }

std::string NameAt(int buildIndex) {
  return buildIndex >= 0 && buildIndex < std::ssize(buildOrder) ? buildOrder[buildIndex] : "";
}

bool Exists(const std::string& name) { return Template::Load("Scenes/" + name) != nullptr; }

void Load(const std::string& name, LoadSceneMode mode) { requests.push_back({Request::Step::Load, name, mode}); }

std::shared_ptr<const SceneLoad> LoadAsync(const std::string& name, LoadSceneMode mode) {
  requests.push_back({Request::Step::Read, name, mode});
  return requests.back().load;
}

void Unload(const std::string& name) { requests.push_back({Request::Step::Unload, name}); }

Ref<Scene> Active() {
  if (loaded.empty()) loaded.push_back(std::make_unique<Scene>(""));
  return *loaded.front();
}

std::vector<Ref<Scene>> Loaded() {
  std::vector<Ref<Scene>> scenes;
  for (const auto& scene : loaded) scenes.emplace_back(*scene);
  return scenes;
}

Ref<Scene> FindLoaded(std::string_view name) {
  for (const auto& scene : loaded) {
    if (scene->Name() == name) return *scene;
  }
  return nullptr;
}

Scene& Kept() {
  if (!kept) kept = std::make_unique<Scene>("");
  return *kept;
}

Ref<Node> FindNode(std::string_view name) {
  for (const auto& scene : loaded) {
    if (Ref<Node> found = FindActive(scene->Holder(), name)) return found;
  }
  return FindActive(Kept().Holder(), name);
}

void ApplyChanges() {
  std::vector<Request> unfinished;
  // The queue is emptied first, so that event handlers can add requests during the loop; those
  // wait for the next call.
  for (Request& request : std::exchange(requests, {})) {
    if (!Advance(request)) unfinished.push_back(std::move(request));
  }
  // Unfinished requests go ahead of newer ones. With A read asynchronously and C queued by a
  // handler meanwhile, the next pass sees A, then C.
  requests.insert(requests.begin(), unfinished.begin(), unfinished.end());
}

void DestroyAll() {
  // The scenes go first: their clean-up may still call the managers under the kept roots.
  Destroy(0, loaded.size());
  Lifecycle::Retire({&Kept().Holder()});
  kept.reset();
  // Clean-up under the kept roots may have called `Active`, which makes a new scene when none is
  // loaded.
  Destroy(0, loaded.size());
  requests.clear();
}

}  // namespace Scenes
}  // namespace zumi
