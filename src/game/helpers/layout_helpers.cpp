/*
 * Fits backgrounds and content to the screen's shape when their components start or are created.
 * The two background components share CoverParent and differ in whether the result ends up as
 * scale or as size. The tall-screen components pick their adjustment through ByThinness.
 */
#include "game/helpers/layout_helpers.h"

#include "platform/device/screen.h"
#include "platform/ui/image.h"
#include "shell/utils/screen.h"

namespace zumi {
namespace {

Vec2 SpriteSizeOf(const Node& node) { return node.GetComponent<Image>()->GetSprite()->Size(); }

/// Stretches the node over its parent, and on past two of its sides until it has the sprite's shape.
void CoverParent(Node& node) {
  node.SetPivot(Vec2(0.5f));
  node.Stretch();
  // A sprite of shape 0.5 on a screen of shape 0.625 gives 0.8, so the height grows by 1 / 0.8 -
  // 1, a quarter. The centred pivot spreads that over both sides.
  const float widerBy = SpriteSizeOf(node).x / SpriteSizeOf(node).y / Screen::Aspect();
  node.SetSizeDelta(node.Size() * (widerBy <= 1 ? Vec2(0, 1 / widerBy - 1) : Vec2(widerBy - 1, 0)));
}

template <class T>
T ByThinness(T ordinary, T thin, T veryThin) {
  // The very tall case is tested first, so it wins where both tests hold.
  return Utils::IsVeryTallScreen() ? veryThin : Utils::IsTallScreen() ? thin : ordinary;
}

}  // namespace

REGISTER_COMPONENT(ExpandBgByScale)
REGISTER_COMPONENT(ExpandBgBySizeDelta)
REGISTER_COMPONENT(FitContentToScreen)
REGISTER_COMPONENT(TallScreenPositioner)
REGISTER_COMPONENT(TallScreenScaler)

void ExpandBgByScale::OnStart() {
  Node& node = GetNode();
  CoverParent(node);
  // Must be read before SetSize replaces the covering size with the sprite's own.
  const Vec2 scale = node.Size() / SpriteSizeOf(node);
  node.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  node.SetSize(SpriteSizeOf(node));
  node.SetLocalScale(Vec2(std::max(scale.x, scale.y)));
}

void ExpandBgBySizeDelta::OnStart() {
  CoverParent(GetNode());
  GetNode().SetLocalScale(Vec2(1));
}

float FitContentToScreen::Run(Node& transformToScale, const Node& screen, Rect recToConsider, EffectType effectType) {
  const Vec2 fit = screen.Size() / (recToConsider.width == 0 ? transformToScale.Size() : recToConsider.Size());
  // For a screen of 1200 by 800 and a rectangle of 1000 by 1000, Y gives 0.8, while X and XY give
  // 1.2.
  float scale = effectType == EffectType::X ? 1 : fit.y;
  if (effectType != EffectType::Y) scale = std::max(scale, fit.x);
  transformToScale.SetLocalScale(Vec2(scale));
  return scale;
}

void TallScreenPositioner::OnCreate() {
  GetNode().SetLocalPosition(GetNode().LocalPosition() + ByThinness(Vec2(0), _positionThin, _positionVaryThin));
}

void TallScreenScaler::OnCreate() {
  Node& node = GetNode();
  const float factor = ByThinness(1.f, _scaleThin, _scaleVaryThin);
  // The offset shrinks by the same factor, so the node keeps its place in proportion to its size.
  if (_changeAnchoredPosition) node.SetAnchoredPosition(node.AnchoredPosition() * factor);
  node.SetLocalScale(node.LocalScale() * factor);
}

}  // namespace zumi
