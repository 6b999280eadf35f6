/*
 * Runs the theme screen from its greeting to the opening of a theme. Once loading is over, Enter
 * focuses the card proposed through GameData or else the one whose turn is stored in the
 * preferences. Cards scroll themselves to the centre, but go through the manager's static Instance
 * for the swipe sound and for OpenTheme, so OnCreate must have set it by then. OpenTheme records
 * the choice in GameData before it changes the scene.
 */
#include "game/theme_selection/select_theme_manager.h"

#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/preferences.h"
#include "platform/ui/canvas.h"
#include "shell/global_events.h"
#include "shell/screen_loader.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/session.h"

namespace zumi {
namespace {

constexpr char kNextInTurnKey[] = "SelectSceneButtonIndexToFocusOn";
constexpr float kLongestEntryGlide = 1.5f;

}  // namespace

REGISTER_COMPONENT(SelectThemeButton)
REGISTER_COMPONENT(SelectThemeManager)

void SelectThemeButton::OnCreate() {
  ButtonBase::OnCreate();
  _dynamicScrollPoint = GetComponent<ScrollSnap::DynamicScrollPoint>();
  _theScrollFocusController = GetNode().GetComponentInParent<ScrollSnap::ScrollFocusController>();
}

void SelectThemeButton::FocusOnMe(Ref<ScrollSnap::ScrollPoint> current) {
  SelectThemeManager::Instance->PlaySwipeSound(current, *_dynamicScrollPoint);
  _theScrollFocusController->MoveTo(*_dynamicScrollPoint);
}

void SelectThemeButton::OnClick() {
  // A tap during a screen change is dropped, so it cannot start a second one.
  if (ScreenLoader::instance->IsLoadingScreen()) return;
  const Ref<ScrollSnap::ScrollPoint> current = _theScrollFocusController->GetCurrentItem();
  if (current != _dynamicScrollPoint) return FocusOnMe(current);
  SelectThemeManager::Instance->OpenTheme(_index);
}

void SelectThemeManager::OnCreate() {
  if (Application::IsEditor() && !SoundManager::instance) {
    Log::Warning("Loading Scene [Start] for editor only!");
    Start(Utils::CreateManagers());
  }
  Instance = this;
  GlobalEvents::OnCoreSceneOpen.Subscribe(this, &SelectThemeManager::OnCoreAdditiveSceneOpen);
  GlobalEvents::OnCoreSceneClose.Subscribe(this, &SelectThemeManager::OnCoreAdditiveSceneClose);
  _scrollFocusController->OnBeforeSnapToScrollPoint.Subscribe(this, &SelectThemeManager::OnBeforeSnapToScrollPoint);
}

void SelectThemeManager::OnCoreAdditiveSceneOpen(const std::string&) { _canvas->SetEnabled(false); }
void SelectThemeManager::OnCoreAdditiveSceneClose(const std::string&) { _canvas->SetEnabled(true); }

Routine SelectThemeManager::Enter() {
  // The loader is tested for existence first, because in the editor the managers may still be on
  // their way.
  co_await Until([] { return ScreenLoader::instance && !ScreenLoader::instance->IsLoadingScreen(); });

  // Taking the proposal out makes it count for one visit only. If no card has that theme, the list
  // stays put and the stored turn does not advance.
  if (const std::optional<GameTheme> proposal = std::exchange(GameData::NextThemeToFocusOn, std::nullopt)) {
    const auto button = std::ranges::find(_buttons, *proposal, [](const auto& one) { return one->Theme(); });
    if (button != _buttons.end()) (*button)->FocusOnMe(_scrollFocusController->GetCurrentItem());
  } else {
    ShowEnterSceneTween();
  }
}

void SelectThemeManager::ShowEnterSceneTween() {
  const int count = static_cast<int>(_buttons.size());
  const int stored = Preferences::GetInt(kNextInTurnKey);
  // A stored turn that no longer fits the number of cards starts again from 0. There must be at
  // least one card, as the turn is used as an index and the count as a divisor.
  const int turn = stored >= 0 && stored < count ? stored : 0;

  float& length = _scrollFocusController->GetComponent<ScrollSnap::EasedScrollRectMover>()->settings.animationLength;
  // Later cards get a shorter glide: of four, turn 0 takes 1.5 s and turn 3 takes 0.375 s. length
  // refers to the mover's own setting, so the usual value is put back right after this one move.
  const float usualLength = std::exchange(length, (1 - static_cast<float>(turn) / count) * kLongestEntryGlide);
  _buttons[turn]->FocusOnMe(_scrollFocusController->GetCurrentItem());
  length = usualLength;

  // Wraps round at the end: with four cards, 3 is followed by 0.
  Preferences::SetInt(kNextInTurnKey, (turn + 1) % count);
}

void SelectThemeManager::OnBeforeSnapToScrollPoint(ScrollSnap::ScrollPoint& scrollPoint) {
  PlaySwipeSound(_scrollFocusController->GetCurrentItem(), scrollPoint);
}

void SelectThemeManager::PlaySwipeSound(Ref<ScrollSnap::ScrollPoint> from, const ScrollSnap::ScrollPoint& to) {
  // Sibling order stands for the order of the cards. With no current card the move counts as
  // backwards.
  const bool isOnward = from && to.GetNode().SiblingIndex() > from->GetNode().SiblingIndex();
  SoundManager::instance->Play(isOnward ? "Character Scroll Down" : "Character Scroll Up");
}

void SelectThemeManager::OpenTheme(int themeIndex) {
  // Sprite paths elsewhere are built from ThemeId, so it has to be set before the game scene
  // loads.
  GameData::ThemeId = themeIndex;
  SoundManager::instance->Play("SelectButton");
  ScreenLoader::instance->MoveToScene("GamePlay", ScreenTransitionDirection::Right, 0.5f, ScreenTransition::Slide);
}

}  // namespace zumi
