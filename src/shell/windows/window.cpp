#include "shell/windows/window.h"

#include "shell/settings/settings_manager.h"
#include "shell/windows/window_manager.h"
#include "storage/app_lifecycle_listener.h"

namespace zumi {
namespace {

constexpr std::string_view kNoSound = "__NO_SOUND__";

}  // namespace

REGISTER_COMPONENT(Window)
REGISTER_COMPONENT(PlainWindow)

void Window::OnWindowOpen() {
  PlaySound(_openWindowSoundName);
  OnWindowOpenEvent.Raise(this);
}

void Window::CloseWindow() {
  OnWindowCloseEvent.Raise(this);
  if (_closeWindowSoundName.empty()) {
    _closeWindowSoundName = SettingsManager::instance->ExtraSettings().defaultCloseWindowSound;
  }
  if (_closeWindowSoundName != kNoSound) PlaySound(_closeWindowSoundName);
}

void Window::CloseWindowEnd() { GetNode().Destroy(); }

void Window::PlaySound(const std::string& soundName) { WindowManager::instance->PlaySound(soundName); }

void Window::OnDestroy() {
  if (AppLifecycleListener::IsApplicationQuitting()) return;
  OnWindowDestroyEvent.Raise(this);
  if (WindowManager::instance) WindowManager::instance->OnWindowDestroyed(this);
}

void PlainWindow::CloseWindow() {
  Window::CloseWindow();
  CloseWindowEnd();
}

}  // namespace zumi
