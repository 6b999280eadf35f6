/*
 * Takes the cake from the poured mixture to the finished bake. PrepareTableForSpallingMixture
 * brings in the pan and frees the bowl; from then on OnAddIngredient calls OpenOven and, at the
 * next event, CloseOven, which zooms in and leads to FinishBakingCo. That routine is a timed
 * sequence whose waits are fitted to the tweens it starts, so a changed duration needs its wait
 * changed too. From OpenOven until the routine's end, _bg covers _bgBlur.
 */
#include <fmt/format.h>

#include "game/baking/baking_pan.h"
#include "game/baking/bowl.h"
#include "game/baking/game_play_manager.h"
#include "game/decorating/cup_cake.h"
#include "game/image_extension.h"
#include "platform/motion/animator.h"
#include "platform/motion/particle_system.h"
#include "platform/motion/tweens.h"
#include "shell/sound/sound_manager.h"

namespace zumi {
namespace {

constexpr TweenOptions kPan{.time = 0.5f, .ease = Ease::Linear};
constexpr const char* cupCakePath = "Themes/{0}/02Cakes/item_{1:02}";

}  // namespace

void GamePlayManager::PrepareTableForSpallingMixture() {
  // OnNeedToChangeMixture reads this active flag to recolour the pan for a late drop.
  _bakingPan->GetNode().SetActive(true);
  FlavourPanAndSpill();

  Tweens::MoveTo(_table, {_tableStartX + 376, 60 - _screen->Size().y / 2}, kPan);
  Tweens::ScaleTo(_table, _tableStartScale * 0.59f, kPan).Then(this, [this] { _bowl->SetInteractable(true); });
  // Jumps to the end position first, as MoveFrom then plays from the remembered start to where the
  // kitchen now stands.
  _bgBlur->SetAnchoredPosition(KitchenAtOven());
  Tweens::MoveFrom(_bgBlur, {_bgStartXLocalPosition, _bgBlur->LocalPosition().y}, kPan);
}

void GamePlayManager::FlavourPanAndSpill() {
  const auto flavour = [this](const Node& firstLayer, const Node& secondLayer, const std::string& plainPath) {
    const bool isPlain = _specialCakeIndex == 0;
    const Ref<Image> first = firstLayer.GetComponent<Image>(), second = secondLayer.GetComponent<Image>();
    // A special index of 2 loads "Mix/bakingPan_01_02", untinted and without the second layer.
    first->SetSprite(Sprite::Load(isPlain ? plainPath : fmt::format("{}_0{}", plainPath, _specialCakeIndex)));
    first->SetColor(isPlain ? _firstColor : Color::White());
    second->SetColor(_secondColor);
    second->SetEnabled(isPlain);
  };
  const Node& pan = _bakingPan->GetNode();
  flavour(*pan.Child(0), *pan.Child(1), "Mix/bakingPan_01");
  flavour(*_spilledMix, *_spilledMix->Child(0), "Mix/spilledMix");
}

void GamePlayManager::OpenOven() {
  _bg->SetActive(true);
  _bg->SetWorldPosition(_bgBlur->WorldPosition());
  SoundManager::instance->Play("OvenOpen");
  Start(EnableBakingPan());
}

Routine GamePlayManager::EnableBakingPan() {
  co_await Seconds(1);
  _bakingPan->SetInteractable(true);
}

void GamePlayManager::CloseOven() {
  SoundManager::instance->Play("OvenClose");
  _bg->GetComponent<Animator>()->SetTrigger("CloseDoor");
  ZoomInOven();
}

void GamePlayManager::ZoomInOven() {
  Tweens::ScaleTo(_zoomObject, Vec2(2), {.time = ZOOM_TIME, .delay = 0.5f, .ease = Ease::Linear}).Then(this, [this] {
    FinishBaking();
  });
}

Routine GamePlayManager::FinishBakingCo() {
  _currentState = State::CakeAfterOven;
  // Raised before the first wait, so that MoveToPanelMode below already finds the next panel.
  ++CurrentPanelIndex;
  co_await Seconds(1.5);

  SoundManager::instance->Play("OvenReady");
  co_await Seconds(0.5);

  PopUpVIcon(_bg, _bakingPan->GetNode().WorldPosition(), 1);
  co_await Seconds(1.5);

  // The kitchen's jump is hidden by its copy, which slides.
  Tweens::MoveXTo(_bg, _bgStartXLocalPosition, kPan);
  _bgBlur->SetLocalPosition({_bgStartXLocalPosition, _bgBlur->LocalPosition().y});
  // Just longer than the half-second slide, so the copy has stopped before the zoom goes back.
  co_await Seconds(0.51);

  Tweens::ScaleTo(_zoomObject, Vec2(1), {.time = 1, .ease = Ease::Linear});
  Start(MoveToPanelMode(0, 1));
  co_await Seconds(1);

  // About five seconds into the routine: 1.5 + 0.5 + 1.5 + 0.51 + 1.
  ServeCake();
  _bg->GetComponent<Animator>()->SetTrigger("Disappeare");
  co_await Seconds(0.5);

  // The kitchen stands at the same place by now, so taking its copy away shows no jump.
  _bg->SetActive(false);
}

void GamePlayManager::ServeCake() {
  Image& cake = *_cupCake->cake;
  cake.SetEnabled(true);
  ImageExtension::SetSpriteAtNativeSize(cake,
                                        Sprite::Load(fmt::format(cupCakePath, GameData::ThemeId, _cakeMixtureId)));
  _cupCake->SetStartAnchoredPositions(_screen);

  _cupCake->smoke->SetActive(true);
  _cupCake->smoke->GetComponent<ParticleSystem>()->Play();
  _cupCake->smoke->Destroy(4.5f);
  SoundManager::instance->Play("CakeOutOfOven");
  // Starts at a Y scale of 0.8 and bounces up to its own; the width is left alone.
  Tweens::ScaleFrom(cake.GetNode(), {1, 0.8f}, {.time = 1, .ease = Ease::OutBounce, .axes = Axes::Y});
}

}  // namespace zumi
