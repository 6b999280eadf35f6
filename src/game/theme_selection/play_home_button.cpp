/*
 * Answers a tap by asking the screen loader for a half-second slide to the themes.
 */
#include "game/theme_selection/play_home_button.h"

#include "shell/screen_loader.h"

namespace zumi {

REGISTER_COMPONENT(PlayHomeButton)

void PlayHomeButton::OnClick() {
  ScreenLoader::instance->MoveToScene("SelectTheme", ScreenTransitionDirection::Right, 0.5f, ScreenTransition::Slide);
}

}  // namespace zumi
