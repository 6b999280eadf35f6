/*
 * Drives a baking session as a state machine that reacts to events. OnCreate subscribes to the
 * ingredients, whisk, item users and cake, while the play button enters through PlayNext; what
 * either does depends on _currentState. Mixing ends by whisking through the stages or by
 * SkipMixing, and both leave the state at CakeBeforeOven and call MoveToPanelMode. From there an
 * addition event means the oven, not the bowl. CurrentPanelIndex is static and outlives the scene,
 * so SetUpKitchen resets it for each session.
 */
#include "game/baking/game_play_manager.h"

#include <fmt/format.h>

#include "game/baking/baking_pan.h"
#include "game/baking/bowl.h"
#include "game/baking/cake_main.h"
#include "game/baking/whiper.h"
#include "game/decorating/cup_cake.h"
#include "game/image_extension.h"
#include "platform/motion/animator.h"
#include "platform/motion/tweens.h"
#include "platform/scene/scenes.h"
#include "platform/ui/scroll_view.h"
#include "shell/screen_loader.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/screen.h"
#include "shell/windows/window_manager.h"

namespace zumi {

REGISTER_COMPONENT(GamePlayManager)

void GamePlayManager::OnCreate() {
  ScreenLoader::OnEndLoadingScreenCallback.Subscribe(this, &GamePlayManager::OnEndLoadingScreen);
  Ingredient::OnAddIngredient.Subscribe(this, &GamePlayManager::OnAddIngredient);
  Whiper::OnChangeMixtureStage.Subscribe(this, &GamePlayManager::OnChangeMixtureStage);
  ItemUser::OnSuccsessItemPulling.Subscribe(this, &GamePlayManager::OnSuccsessItemPulling);
  ItemUser::OnItemReleasing.Subscribe(this, &GamePlayManager::OnItemReleasing);
  CakeMain::OnNeedToChangeMixture.Subscribe(this, &GamePlayManager::OnNeedToChangeMixture);

  // Doubling the view about this point brings the oven to the middle.
  _zoomObject->SetPivot({std::max(0.f, 0.71f - 1.12f * Utils::GetScreenAspectRatio()), 0.5f});
  // OnNeedToChangeMixture puts this sprite back when a plain flavour follows one with a picture of
  // its own.
  _mix_05 = _mixes.at(kFlavouredMix)->Child(0)->GetComponent<Image>()->GetSprite();
}

void GamePlayManager::OnDestroy() {
  // The last panel switches the key off, and the photo is not the only way out of it: a link or a late tap on home is
  // too.
  if (WindowManager::instance) WindowManager::instance->IsBackButtonEnable = true;
}

Routine GamePlayManager::SetUpKitchen() {
  Ingredient::StartGamePlay();
  CurrentPanelIndex = 0;
  _tableStartScale = _table->LocalScale();
  _tableStartX = _table->LocalPosition().x;
  co_await NextFrame();
  // The mirror of the oven's position: a kitchen 2000 wide on a screen 1000 wide starts at -500
  // and later slides to 500.
  _bgBlur->SetAnchoredPosition(-KitchenAtOven());
  // A session that is loaded without a transition hears of no end to one.
  OnEndLoadingScreen(nullptr);
}

void GamePlayManager::OnEndLoadingScreen(Ref<Node>) { _bgStartXLocalPosition = _bgBlur->LocalPosition().x; }

Vec2 GamePlayManager::KitchenAtOven() const { return {(_bgBlur->Size().x - _screen->Size().x) / 2, 0}; }

// Heights count up from the bottom of the screen but y counts from its middle, hence the half: on
// a screen 1920 high, a height of 100 gives y = -860.
Vec2 GamePlayManager::TablePosition(const TableHeights& heights) const {
  const float height = Utils::IsVeryTallScreen() ? heights.veryTall
                       : Utils::IsTallScreen()   ? heights.tall
                                                 : heights.other;
  return {_tableStartX, height - _screen->Size().y / 2};
}

void GamePlayManager::OnAddIngredient() {
  // After the mixing, the same event works the oven, and _bg tells the two uses apart: hidden
  // means open it, shown means close it.
  if (_currentState != State::IngredientsMixture) return _bg->IsActiveSelf() ? CloseOven() : OpenOven();
  // Counted before comparing, so the seventh addition is the one that goes on to the whisk.
  if (++_ingredientsAddCount != NUMBER_OF_BOWL_INGREDIENTS) return;

  SoundManager::instance->Play("Beater");
  Ingredients->Destroy();
  _item_whiper->GetNode().SetActive(true);
  ImageExtension::SetSpriteAtNativeSize(*_item_whiper->GetComponent<Image>(),
                                        Sprite::Load(fmt::format("Themes/{}/spoon", GameData::ThemeId)));
  AnimateWhiperIn();
}

void GamePlayManager::AnimateWhiperIn() {
  Tweens::MoveYTo(_item_whiper->GetNode(), -85, {.time = 1, .ease = Ease::OutBounce}).Then(this, [this] {
    _item_whiper->SetInteractable(true);
  });
}

void GamePlayManager::OnChangeMixtureStage() {
  // Another event at the last stage would step on to index 4, the flavoured mixture, before a
  // flavour is chosen.
  if (_currentMix == kSmoothMix) return;
  ++_currentMix;
  // The stage is shown before the whisk moves into it, so that the whisk is never inactive under the finger.
  EnableMixture(_currentMix);
  // From the second change on, the whisk is a child of the stage that is about to be destroyed, so
  // it has to move out first.
  _item_whiper->GetNode().SetParent(_mixes[_currentMix]);
  _item_whiper->GetNode().SetSiblingIndex(1);
  DisableMixture(_currentMix - 1);
  if (_currentMix < kSmoothMix) return;

  _playButtonAnimator->SetTrigger("Disappear");
  PopUpVIcon(_screen, _screen->WorldPosition(), 1.5f);
  _currentState = State::CakeBeforeOven;
  Start(MoveToPanelMode(1, 0, [this] { AnimateWhiperOut(); }));
}

void GamePlayManager::AnimateWhiperOut() {
  _item_whiper->SetInteractable(false);
  Node& whisk = _item_whiper->GetNode();
  Tweens::MoveYTo(whisk, 1000, {.time = 1, .ease = Ease::OutSine}).Then(this, [this] { _item_whiper->Destroy(); });
  // The tallest screens still show its tip at that height.
  Tweens::FadeTo(whisk, 0, {.time = 0.4f, .delay = 0.6f, .ease = Ease::Linear});
}

void GamePlayManager::PopUpVIcon(Ref<Node> parent, Vec2 position, float speed) {
  const Ref<Node> holder = Node::Create("vIconParent", parent);
  // Cancels the parent's zoom: with the screen's parent at scale 1 and this parent at 2, the
  // holder gets 0.5 and the icon keeps its size.
  holder->SetLocalScale(_screen->Parent()->LocalScale().x / parent->WorldScale());
  Instantiate<Animator>(_vIcon, {holder, position})->SetSpeed(speed);
  SoundManager::instance->Play("SuccessV");
  // Lives for 3 seconds at speed 1 and for 2 at speed 1.5.
  holder->Destroy(3 / speed);
}

void GamePlayManager::PlayNext() {
  _playButtonAnimator->SetTrigger("Disappear");
  switch (_currentState) {
    case State::IngredientsMixture:
      SkipMixing();
      break;
    case State::CakeBeforeOven:
      Start(AnimateScrollerOut([this] { PrepareTableForSpallingMixture(); }));
      break;
    case State::CakeAfterOven:
      // The index must not pass the last panel, or CurrentPanel() would throw.
      if (IsLastPanel()) break;
      ++CurrentPanelIndex;
      Start(AnimateScrollerOut([this] { Start(AnimateScrollerIn()); }));
      break;
    case State::Finish:
      Snapshot();
      break;
  }
}

void GamePlayManager::SkipMixing() {
  SoundManager::instance->Play("MixtureAddFlavour", 1, 0.6f);
  if (Ingredients) Ingredients->Destroy();
  // Stages below _currentMix have gone already; with _currentMix at 1 this removes 1 and 2.
  for (int stage = _currentMix; stage < kSmoothMix; ++stage) _mixes[stage]->Destroy();
  EnableMixture(kSmoothMix);
  Start(MoveToPanelMode(0, 0));
  _currentState = State::CakeBeforeOven;
}

void GamePlayManager::Snapshot() {
  Start(AnimateScrollerOut([this] {
    const Vec2 position = TablePosition({.veryTall = 350, .tall = 200, .other = 100});
    Tweens::MoveTo(_table, position, {.time = 0.7f, .ease = Ease::Linear}).Then(this, [this] {
      // Taken once the table has come to rest and before the scene changes.
      _cupCake->SetLocalPositionRelateToScreen();
      _cupCake->SetLocalScaleRelateToScreen();
      ScreenLoader::instance->MoveToScene(Scenes::Active()->BuildIndex() + 1, 0, ScreenTransition::None,
                                          _cupCake->GetNode());
    });
  }));
}

void GamePlayManager::HomeScreen() {
  // Scenes are found by build order, so home has to stay two places before this one.
  ScreenLoader::instance->MoveToScene(Scenes::Active()->BuildIndex() - 2, 0.5f, ScreenTransition::Slide, nullptr);
}

}  // namespace zumi
