/*
 * Shows the stages of the mixture in the bowl and colours it for the chosen flavour.
 * OnNeedToChangeMixture turns an item number into colours from the theme's rows and a picture
 * index, and keeps them in _firstColor, _secondColor and _specialCakeIndex, from which
 * FlavourPanAndSpill later colours the pan. It may run again for another flavour, so each run
 * overwrites what the last one set.
 */
#include <fmt/format.h>

#include "game/baking/baking_pan.h"
#include "game/baking/bowl.h"
#include "game/baking/game_play_manager.h"
#include "platform/core/text.h"
#include "platform/motion/animator.h"
#include "platform/motion/particle_system.h"
#include "platform/motion/tweens.h"
#include "platform/ui/image.h"

namespace zumi {
namespace {

constexpr TweenOptions kBlend{.time = 0.5f, .ease = Ease::Linear};
constexpr int kMostSplashColors = 6;

}  // namespace

void GamePlayManager::EnableMixture(int index) {
  _mixes[index]->SetActive(true);
  for (const Ref<Node>& layer : _mixes[index]->Children()) Tweens::FadeTo(layer, 1, kBlend);
}

// The old stage stays for the half second in which the next one fades in.
void GamePlayManager::DisableMixture(int index) { _mixes[index]->Destroy(kBlend.time); }

Color GamePlayManager::GetColor(const std::vector<std::string>& itemsColors, int itemId, int number) {
  const std::vector<std::string> bytes = Text::Split(itemsColors.at(itemId), ',');
  // Colour 2 starts at byte 3. In a row of six bytes colour 3 would start at 6, past the end, and
  // comes back clear; a row that breaks off inside a colour throws instead.
  const int first = 3 * (number - 1);
  if (first >= std::ssize(bytes)) return Color::Clear();
  const auto part = [&](int index) { return Text::ToInt(bytes.at(first + index)).value(); };
  return Color::FromBytes(part(0), part(1), part(2));
}

void GamePlayManager::OnNeedToChangeMixture(int itemId) {
  // The id is -1 only before the first flavour, so later ones do not trigger the button again.
  if (std::exchange(_cakeMixtureId, itemId) == -1) _playButtonAnimator->SetTrigger("Appear");
  Node& mix = *_mixes[kFlavouredMix];
  if (!mix.IsActiveSelf()) {
    DisableMixture(kSmoothMix);
    mix.SetActive(true);
    // A second bottle may be in hand already, and its target must not go with the plain mixture.
    if (_silhouetteClone) {
      _silhouetteClone->SetParent(mix);
      _silhouetteClone->SetSiblingIndex(0);
    }
  }

  const std::vector<std::string>& colors = _flavourColors.at(GameData::Theme());
  _firstColor = GetColor(colors, itemId, 1);
  _secondColor = GetColor(colors, itemId, 2);
  _specialCakeIndex = std::max(0, EntryOr(CurrentPanel().For(GameData::Theme()).cakeSpecialMixIndex, itemId, 0));
  std::vector<Color> splashColors{_firstColor, _secondColor};

  // Counted from the end, because a silhouette may sit at index 0 and push the two layers from 0
  // and 1 to 1 and 2.
  const Ref<Node> firstLayer = mix.Child(mix.ChildCount() - 2), secondLayer = mix.Child(mix.ChildCount() - 1);
  secondLayer->SetActive(_specialCakeIndex == 0);
  if (_specialCakeIndex > 0) {
    firstLayer->GetComponent<Image>()->SetSprite(Sprite::Load(fmt::format("Mix/mix_05_0{}", _specialCakeIndex)));
    // White takes off the tint that a plain flavour may have left.
    Tweens::ColorTo(firstLayer, Color::White(), kBlend);
    for (int number = 3; number <= kMostSplashColors; ++number) {
      const Color color = GetColor(colors, itemId, number);
      if (color == Color::Clear()) break;
      splashColors.push_back(color);
    }
  } else {
    firstLayer->GetComponent<Image>()->SetSprite(_mix_05);
    Tweens::ColorTo(firstLayer, _firstColor, kBlend);
    Tweens::ColorTo(secondLayer, _secondColor, kBlend);
  }
  Splash(std::move(splashColors));

  // A drop that was still falling when play was pressed lands after the pan has come out.
  if (_bakingPan->GetNode().IsActiveSelf()) FlavourPanAndSpill();
}

void GamePlayManager::Splash(std::vector<Color> colors) {
  Node& bowl = _bowl->GetNode();
  const Ref<ParticleSystem> splash = Instantiate<ParticleSystem>(_splashParticles, bowl);
  // The count already includes the splash, so it lands just before the bowl's last child.
  splash->GetNode().SetSiblingIndex(bowl.ChildCount() - 2);
  splash->SetStartColors(std::move(colors));
  splash->Play();
  splash->GetNode().Destroy(1);
}

}  // namespace zumi
