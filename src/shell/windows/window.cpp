/*
 * Carries a window from opening to removal. Opening plays a sound, fades the node in behind a
 * cover and raises an event. Closing raises its event and may play a sound, but leaves the node in
 * place until `CloseWindowEnd` destroys it. Destruction then raises the last event and takes the
 * window off the manager's list.
 */
#include "shell/windows/window.h"

#include "platform/motion/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer.h"
#include "shell/settings/settings_manager.h"
#include "shell/windows/window_manager.h"
#include "storage/app_lifecycle_listener.h"

namespace zumi {
namespace {

constexpr std::string_view kNoSound = "__NO_SOUND__";
/// What lies in front of a modal's controls while it fades in.
constexpr std::string_view kCoverName = "FadeCover";

}  // namespace

REGISTER_COMPONENT(Window)
REGISTER_COMPONENT(PlainWindow)

void AppearUnderTheFinger(Node& modal) {
  Ref<CanvasGroup> group = modal.GetComponent<CanvasGroup>();
  if (!group) group = modal.AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  // Covered rather than made not interactable, its buttons keep their colours and do not light up once it is there.
  if (const Ref<Node> earlier = modal.Find(kCoverName)) earlier->Destroy();
  const Ref<Node> cover = Pointer::Cover(modal);
  cover->SetName(std::string(kCoverName));
  // Each fade removes only the cover that it made itself, which a later call may already have
  // destroyed.
  Tweens::Value(&modal, 0, 1, [group](float alpha) { group->SetAlpha(alpha); }, {.time = Pointer::kDoubleTapSeconds})
      .Then(&modal, [cover] {
        if (cover) cover->Destroy();
      });
}

void Window::OnWindowOpen() {
  PlaySound(_openWindowSoundName);
  AppearUnderTheFinger(GetNode());
  OnWindowOpenEvent.Raise(this);
}

void Window::CloseWindow() {
  OnWindowCloseEvent.Raise(this);
  // The default replaces an empty name before the check for silence, so a default of
  // "__NO_SOUND__" silences these windows too.
  if (_closeWindowSoundName.empty()) {
    _closeWindowSoundName = SettingsManager::instance->ExtraSettings().defaultCloseWindowSound;
  }
  if (_closeWindowSoundName != kNoSound) PlaySound(_closeWindowSoundName);
}

void Window::CloseWindowEnd() { GetNode().Destroy(); }

void Window::PlaySound(const std::string& soundName) { WindowManager::instance->PlaySound(soundName); }

void Window::OnDestroy() {
  if (AppLifecycleListener::IsApplicationQuitting()) return;
  // The manager's list still holds the window while subscribers run; its lookups pass over nodes
  // that are being destroyed.
  OnWindowDestroyEvent.Raise(this);
  if (WindowManager::instance) WindowManager::instance->OnWindowDestroyed(this);
}

void PlainWindow::CloseWindow() {
  Window::CloseWindow();
  CloseWindowEnd();
}

}  // namespace zumi
