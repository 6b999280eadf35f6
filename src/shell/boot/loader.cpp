/*
 * Boots the app in two steps: creation sets up the engine and the listed managers, then start adds
 * the extra templates and moves on to the splash scene. The managers come first because `OnStart`
 * already reads `SettingsManager::instance`.
 */
#include "shell/boot/loader.h"

#include <fmt/format.h>

#include "platform/engine.h"
#include "platform/scene/scenes.h"
#include "shell/constants.h"
#include "shell/settings/settings_manager.h"
#include "shell/utils/platform.h"
#include "shell/utils/preferences.h"

namespace zumi {

REGISTER_COMPONENT(Loader)

namespace {

constexpr int kFrameRate = 60;
constexpr int kBootScene = 0, kSplashScene = 1;

// The name is compared with the class names of the components on kept nodes, not with node names,
// so a manager that is already kept when this scene loads again is not made twice.
bool IsWanted(const Loader::Manager& manager) {
  if (manager.only && !(manager.only == Loader::Manager::Build::IOS ? Utils::IsIOS() : Utils::IsAndroidBuild())) {
    return false;
  }
  const std::vector<Component*> kept = Scenes::Kept().Holder().ComponentsInTree(true);
  return std::none_of(kept.begin(), kept.end(),
                      [&](const Component* one) { return one->Description().name == manager.name.text; });
}

void Create(const Loader::Manager& manager) {
  const ComponentType* type = ComponentType::Find(manager.name.text);
  if (!type || !type->make) manager.name.Fail(fmt::format("there is no component [{}]", manager.name.text));
  if (manager.from) {
    Instantiate(manager.from)->SetName(manager.name.text);
  } else {
    Node::Create(manager.name.text)->AddComponent(type->make());
  }
}

}  // namespace

void Loader::OnCreate() {
  Engine::SetTargetFrameRate(kFrameRate);
  Engine::KeepScreenAwake(true);
  Utils::SetMainThreadID();
  for (const Manager& manager : _managers) {
    if (IsWanted(manager)) Guarded("creating a manager", [&] { Create(manager); });
  }
}

void Loader::OnStart() {
  for (const TemplatePtr& extra : SettingsManager::instance->ExtraSettings().dontDestroyOnLoad) Instantiate(extra);
  // Started from another scene, the app stays there: the extras above are made, but no launch is
  // counted and no splash opens.
  if (Scenes::Active()->BuildIndex() != kBootScene) return;

  Utils::IncrementPreferenceInt(Constants::PreferenceKeys::APP_LAUNCH);
  bool isTakenOver = false;
  OverrideLoadCompanySplash.Raise(isTakenOver);
  if (!isTakenOver) Scenes::Load(Scenes::NameAt(kSplashScene));
}

}  // namespace zumi
