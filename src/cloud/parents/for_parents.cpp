/*
 * Runs the parents' area, from the button that opens it to the return to the scene before. Opening
 * stores the active scene's name in a static, which closing reads back. Inside, the spawner
 * creates a layout for the screen and platform, and the manager refreshes the account panel at the
 * start, after each user sync and after a logout. Actions that depend on the cloud pass through
 * `TryPerformUserAction`, while the legal texts open at once.
 */
#include "cloud/parents/for_parents.h"

#include "cloud/client/zumi_cloud_manager.h"
#include "localisation/localized_text.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/ui/scroll_view.h"
#include "shell/rate_us/rate_app.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/screen.h"
#include "shell/windows/window_manager.h"
#include "storage/file_manager.h"

namespace zumi {
namespace {

constexpr float kAboutTravel = 4000;

constexpr struct {
  Vec2 position{-502, -1247};
  float scale = 0.5309594f;
} kCatOnLandscapeTablet;

// Landscape is tested first, so a landscape tablet gets the common landscape layout; only portrait
// has one of its own for tablets.
std::string LayoutFor(ScreenType screen) {
  if (IsLandscape(screen)) return "ZumiCore/ForParents/ForParents_Landscape";
  return IsTablet(screen) ? "ZumiCore/ForParents/ForParents_Portrait_IPad" : "ZumiCore/ForParents/ForParents_Portrait";
}

}  // namespace

REGISTER_COMPONENT(OpenForParentsButton)
REGISTER_COMPONENT(ForParentsContentSpawner)
REGISTER_COMPONENT(ForParentsMyAccount)
REGISTER_COMPONENT(ForParentsManager)

void OpenForParentsButton::OnClick() {
  WindowManager::instance->OpenPerentalControlWithAction(this, ForParentsManager::OpenScene, {}, true);
}

void ForParentsContentSpawner::OnCreate() {
  // The suffix applies to each layout: a portrait tablet on Android loads
  // "ZumiCore/ForParents/ForParents_Portrait_IPad_Android". A new layout therefore needs both
  // variants.
  const std::string path = LayoutFor(Utils::GetScreenType()) + (Application::IsAndroid() ? "_Android" : "");
  if (const TemplatePtr layout = Template::Load(path)) Instantiate(layout);
}

// The second loop has the last word, so a node put in both lists would show only for anonymous
// users.
void ForParentsMyAccount::RefreshView() {
  const bool isSigned = User::IsSignedUser();
  for (const Ref<Node>& node : _acitiveIfSignedUser) node->SetActive(isSigned);
  for (const Ref<Node>& node : _acitiveIfAnonUser) node->SetActive(!isSigned);
}

void ForParentsMyAccount::ManageDevices() {
  WindowManager::instance->OpenWindow(Constants::WindowsNames::ManageDevices);
}

void ForParentsManager::OpenScene() {
  SoundManager::instance->Play("soundNotif");
  // Must be read before the load, while the scene to return to is still the active one. It is
  // static because the manager of the new scene is a different object from whatever called this.
  _previousSceneName = Scenes::Active()->Name();
  Scenes::Load(Constants::ScenesNames::ForParents);
}

void ForParentsManager::CloseScene() {
  SoundManager::instance->Play("Library_ButtonClick");
  // Empty when the scene was entered without `OpenScene`, as when it is run directly; Home then
  // serves as the way out.
  if (_previousSceneName.empty()) {
    Log::Info("_previousSceneName is null or empty!");
    _previousSceneName = Constants::ScenesNames::Home;
  }
  Scenes::Load(_previousSceneName);
}

void ForParentsManager::OnCreate() {
  User::OnSyncAction.Subscribe(this, &ForParentsManager::OnUserSync);
  // `OnBackButton` always returns true, so the press is marked as used whenever this scene handles
  // it.
  WindowManager::OnBackButtonAction.Subscribe(this, [this](bool& isUsedUp) { isUsedUp = OnBackButton(); });
  _scrollRect->OnValueChanged.Subscribe(this, &ForParentsManager::OnScrollValueChange);
}

Routine ForParentsManager::Begin() {
  // Scrolling moves the node relative to this height, so it is taken before the routine's first
  // wait.
  _startingAboutYPosition = _about->LocalPosition().y;
  // In the editor this scene can be run on its own, without the managers that the Start scene
  // brings. It is loaded alongside, and the wait gives its objects a frame to come up before the
  // view is refreshed.
  if (Application::IsEditor() && !FileManager::instance) {
    Scenes::Load(Constants::ScenesNames::Start, LoadSceneMode::Additive);
    co_await NextFrame();
  }
  RefreshView();
  // Other screens keep the place and size that their layout gives the cat.
  if (Utils::GetScreenType() == ScreenType::LandscapeTablet) {
    _cat->SetAnchoredPosition(kCatOnLandscapeTablet.position);
    _cat->SetLocalScale(Vec2(kCatOnLandscapeTablet.scale));
  }
}

bool ForParentsManager::OnBackButton() {
  CloseScene();
  return true;
}

void ForParentsManager::OnScrollValueChange(Vec2 value) {
  // At the top `value.y` is 1 and the node rests at its starting height; 0.75 raises it by 1000
  // and 0 by 4000. Pulling beyond the top gives values above 1, which the clamp holds at the
  // start.
  _about->SetLocalPosition({0, _startingAboutYPosition + std::max(0.f, 1 - value.y) * kAboutTravel});
}

void ForParentsManager::OpenWhenCloudIsFree(std::string windowName) {
  // The name is copied into the action, which may run seconds after this call has returned.
  ZumiCloudManager::Instance->TryPerformUserAction(this,
                                                   [windowName] { WindowManager::instance->OpenWindow(windowName); });
}

void ForParentsManager::RateApp() {
  ZumiCloudManager::Instance->TryPerformUserAction(this, [] { Utils::RateApp(false); });
}

void ForParentsManager::Logout() {
  // Capturing `this` relies on its being passed as the owner too: the gate drops a delayed action
  // once the owner is gone.
  ZumiCloudManager::Instance->TryPerformUserAction(this, [this] {
    if (!User::Logout()) WindowManager::instance->ShowErrorMessage(Localized("error_unknown"));
    // Runs after a failed logout as well, so the panel shows whatever state the user is really in.
    RefreshView();
  });
}

void ForParentsManager::PrivacyPolicy() { WindowManager::instance->OpenWindow(Constants::WindowsNames::PrivacyPolicy); }

void ForParentsManager::TermsOfUse() { WindowManager::instance->OpenWindow(Constants::WindowsNames::TermsOfUse); }

}  // namespace zumi
