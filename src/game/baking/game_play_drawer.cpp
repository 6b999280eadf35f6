/*
 * Fills and moves the drawer of thumbnails for the current panel, and shows a silhouette for an
 * item pulled out of it. `MoveToPanelMode` brings the table into place and leads to
 * `AnimateScrollerIn`, which starts `PreparePanel` and opens the drawer while that still runs. The
 * new row is first shown scrolled along and then glides back to its start. `OnSuccsessItemPulling`
 * creates the silhouette, and `OnItemReleasing` records a hit or miss and removes it.
 */
#include <fmt/format.h>

#include "game/baking/game_play_manager.h"
#include "game/decorating/cup_cake.h"
#include "game/decorating/thumbnail_item.h"
#include "game/image_extension.h"
#include "platform/motion/animator.h"
#include "platform/motion/tweens.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

// These are also the positions in `_panelParams`, which `BuildPanel` looks up by the same index,
// so the two orders must agree.
enum PanelIndex { kFlavours, kCups, kPlates, kFrostings };

struct DrawerPose {
  float y, scaleX, seconds;
};

constexpr DrawerPose kDrawerOpen{.y = -581, .scaleX = 2, .seconds = 0.3f};
constexpr DrawerPose kDrawerShut{.y = -261, .scaleX = 1, .seconds = 0.5f};
constexpr float kThumbnailHeight = 290;
constexpr float kShowOffDistance = 3000;

void Slide(Ref<Node> drawer, const DrawerPose& pose) {
  Tweens::MoveYTo(drawer, pose.y, {.time = pose.seconds, .ease = Ease::Linear});
  Tweens::ScaleTo(drawer, {pose.scaleX, 1}, {.time = pose.seconds, .ease = Ease::Linear});
}

}  // namespace

Routine GamePlayManager::MoveToPanelMode(float tableDelay, float drawerDelay, Action afterMoveTable) {
  constexpr TweenOptions kMove{.time = 0.7f, .ease = Ease::Linear};
  co_await Seconds(tableDelay);
  Tweens::MoveTo(_table, TablePosition({.veryTall = 270, .tall = 220, .other = 120}), kMove);
  Tweens::ScaleTo(_table, _tableStartScale, kMove);
  co_await Seconds(kMove.time);
  if (afterMoveTable) afterMoveTable();
  co_await Seconds(drawerDelay);
  co_await AnimateScrollerIn();
}

Routine GamePlayManager::AnimateScrollerIn() {
  // Started and not awaited: the panel's own waits add up to 0.85 s, so the row is already gliding
  // back when the drawer begins to open at 1 s.
  Start(PreparePanel());
  co_await Seconds(1);
  Slide(_drawer, kDrawerOpen);
}

// `afterAnimateOut` must be callable; it runs when the slide has had its time.
Routine GamePlayManager::AnimateScrollerOut(Action afterAnimateOut) {
  Slide(_drawer, kDrawerShut);
  co_await Seconds(kDrawerShut.seconds);
  afterAnimateOut();
}

Routine GamePlayManager::PreparePanel() {
  // Ends a glide that still runs for the previous panel. `SmoothScrollToStart` clears the flag
  // only after the waits below, which gives the old loop frames in which to see it.
  _stopScroll = true;
  // An item that was snatched from the closing drawer has no thumbnail to go back to.
  ThumbnailItem::DiscardItem();
  RemoveSilhouette();
  _scrollPanel->SetEnabled(true);
  _itemsContent->DestroyChildren();
  BuildPanel(CurrentPanelIndex);
  co_await Seconds(0.15);

  // Turns a distance into a share of the row's width: 3000 in a row of 6000 gives 0.5.
  _scrollPanel->SetHorizontalNormalizedPosition(kShowOffDistance / _itemsContent->Size().x);
  co_await Seconds(0.7);

  if (IsLastPanel()) {
    WindowManager::instance->IsBackButtonEnable = false;
    _homeButton->SetInteractable(false);
    Tweens::ScaleTo(_homeButton->GetNode().Parent(), Vec2(0), {.time = 0.5f, .ease = Ease::OutElastic});
  }
  co_await SmoothScrollToStart();
}

Routine GamePlayManager::SmoothScrollToStart() {
  _stopScroll = false;
  while (!_stopScroll && _scrollPanel->NormalizedPosition().x > 0) {
    // Dividing by the width gives long and short rows the same speed. At a speed of 30, a row of
    // 6000 moves by 0.005 a frame and needs about 100 frames from 0.5.
    const float step = _snapScrollRelativeSpeed / _itemsContent->Size().x;
    _scrollPanel->SetHorizontalNormalizedPosition(_scrollPanel->NormalizedPosition().x - step);
    co_await NextFrame();
  }
  if (IsLastPanel()) _currentState = State::Finish;
  if (CurrentPanelIndex != kFlavours) _playButtonAnimator->SetTrigger("Appear");
}

void GamePlayManager::BuildPanel(int panelIndex) {
  const PanelParams& panel = _panelParams.at(panelIndex);
  const PanelThemeParams& theme = panel.For(GameData::Theme());
  const std::string atlasPath = fmt::format(fmt::runtime(panel.thumbsAtlasPath), GameData::ThemeId);
  const AtlasPtr atlas = SpriteAtlas::Load(atlasPath);
  if (!atlas) throw ContentError(fmt::format("there are no sprites in [{}]", atlasPath));

  const float spacing = panel.spaceingX;
  const Ref<HorizontalLayoutGroup> row = _itemsContent->GetComponent<HorizontalLayoutGroup>();
  row->SetPadding({.left = spacing, .right = spacing});
  row->SetSpacing(spacing);

  for (int number = 0; number < theme.thumbnailsCount; ++number) {
    // A number without an entry in the theme gets no drop offset and an amount of 1.
    CreateScrollerItem(atlas->GetSprite(fmt::format(fmt::runtime(panel.thumbsNamesPrefix), number)), atlas, number,
                       panel.addingItem, theme.itemScale, EntryOr(theme.witchDropsOffset, number, Vec2(0)),
                       EntryOr(theme.itemsAmount, number, 1));
  }
}

void GamePlayManager::CreateScrollerItem(SpritePtr sprite, AtlasPtr atlas, int itemNumber, TemplatePtr itemUserTemplate,
                                         float itemScale, Vec2 witchDropsOffset, int itemsAmount) {
  const Ref<ThumbnailItem> thumbnail = Instantiate<ThumbnailItem>(_firstItemTemplate, _itemsContent);
  thumbnail->Instantiate(itemNumber, std::move(itemUserTemplate), std::move(atlas), witchDropsOffset, itemsAmount);
  // The thumbnail keeps its place and number in the row, but gets no picture.
  if (!sprite) return;

  const Vec2 size = sprite->Size() * itemScale;
  // The cell takes the picture's width but a fixed height: a sprite of 200x150 at scale 2 gets a
  // cell of 400x290.
  thumbnail->GetNode().SetSize({size.x, kThumbnailHeight});
  thumbnail->image->SetSprite(std::move(sprite));
  ImageExtension::SetNativePivot(*thumbnail->image);
  Node& picture = thumbnail->image->GetNode();
  picture.SetSize(size);
  // A layer of the cupcake has its pivot on the plate, which may be far from its picture.
  picture.SetAnchoredPosition(-picture.LocalRect().Center());
}

void GamePlayManager::OnSuccsessItemPulling(ItemUser& item) {
  if (!CurrentPanel().setVisualSilhouette) return;

  if (_currentState == State::CakeBeforeOven) {
    // Before the oven the silhouette belongs to a mix: the flavoured one if it is active, or else
    // the smooth one.
    const bool isFlavoured = _mixes[kFlavouredMix]->IsActiveSelf();
    _silhouetteClone = Instantiate(_silhouetteTemplate, _mixes[isFlavoured ? kFlavouredMix : kSmoothMix]);
    _silhouetteClone->SetSiblingIndex(isFlavoured ? 0 : 1);
  } else {
    _silhouetteClone = Instantiate(_silhouetteTemplate, _cupCake->GetNode());
    if (CurrentPanelIndex == kPlates) _silhouetteClone->SetSiblingIndex(1);
  }
  _silhouetteClone->SetTag(CurrentPanel().categoryTag);
  ImageExtension::SetSpriteAtNativeSize(*_silhouetteClone->GetComponent<Image>(), item.ItemImage().GetSprite());
  // Comes after the sprite is set, because cups and plates take their pivot from it.
  PlaceSilhouette(item.thumbnailItem->ItemNumber());
  // A scale of 1.5 gives a silhouette of 200x100 a collider of 300x150, while the picture keeps
  // its size.
  _silhouetteClone->GetComponent<Collider>()->SetSize(_silhouetteClone->Size() *
                                                      float(_coliderScaleByWrongAnswers.Value()));
}

void GamePlayManager::PlaceSilhouette(int itemNumber) {
  // Only flavours and frostings use the offset; cups and plates go to the start positions kept by
  // the cupcake.
  const Vec2 offset = EntryOr(CurrentPanel().For(GameData::Theme()).itemsOffset, itemNumber, Vec2(0));
  const Vec2 spritePivot = _silhouetteClone->GetComponent<Image>()->GetSprite()->Pivot();
  const auto place = [this](Vec2 pivot, Vec2 position) {
    _silhouetteClone->SetPivot(pivot);
    _silhouetteClone->SetAnchoredPosition(position);
  };
  switch (CurrentPanelIndex) {
    case kFlavours:
      return place({0.5f, 1}, offset);
    case kCups:
      return place(spritePivot, _cupCake->CupStartAnchoredPosition);
    case kPlates:
      return place(spritePivot, _cupCake->PlateStartAnchoredPosition);
    case kFrostings:
      return place({0.5f, 0.5f}, _cupCake->FrostingStartAnchoredPosition + offset);
  }
}

void GamePlayManager::OnItemReleasing(ItemUser& item) {
  // Changes the scale for the next silhouette, as `OnSuccsessItemPulling` reads it when it creates
  // one.
  item.IsInsideCol() ? _coliderScaleByWrongAnswers.Hit() : _coliderScaleByWrongAnswers.Miss();
  RemoveSilhouette();
}

// May be called with no silhouette present, as when `PreparePanel` clears up before a new panel.
void GamePlayManager::RemoveSilhouette() {
  if (_silhouetteClone) _silhouetteClone->Destroy();
}

}  // namespace zumi
