/*
 * Keeps a list of the canvases made, from which Layers picks the enabled ones and sorts them for
 * drawing. A root canvas is sized to the screen, using the factor of an enabled scaler on its
 * node, and a change to the scaler fits it again. Canvases, groups and masks act on their subtree
 * through Enter, which changes the inherited surroundings or refuses the subtree.
 */
#include "platform/ui/canvas.h"

#include "platform/device/screen.h"
#include "platform/ui/selectable.h"

namespace zumi {
namespace {

std::vector<Ref<Canvas>> canvases;

}  // namespace

REGISTER_COMPONENT(Canvas)
REGISTER_COMPONENT(CanvasScaler)
REGISTER_COMPONENT(CanvasGroup)
REGISTER_COMPONENT(Mask)

void Canvas::OnCreate() {
  // Drops canvases that no longer exist. The list stays in order of creation, which Layers relies
  // on to settle equal sorting orders.
  std::erase(canvases, nullptr);
  canvases.emplace_back(this);
}

bool Canvas::IsRoot() const {
  const Ref<Node> parent = GetNode().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

float Canvas::ScaleFactor() const {
  if (!IsRoot()) return GetNode().Parent()->GetComponentInParent<Canvas>()->ScaleFactor();
  const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
  return scaler && scaler->IsEnabled() ? scaler->ScaleFactor() : 1;
}

void Canvas::FitToScreen() {
  if (!IsRoot()) return;
  const float scale = ScaleFactor();
  // Size and scale cancel out on screen: at 540x960 with a factor of 0.5, the canvas is 1080x1920
  // units drawn at half size.
  GetNode().SetPlacement({.sizeDelta = Screen::Bounds().Size() / scale, .scale = Vec2(scale)});
  GetNode().SetWorldPosition(Screen::Bounds().Center());
}

std::vector<Canvas*> Canvas::Layers() {
  std::vector<Canvas*> layers;
  for (const Ref<Canvas>& canvas : canvases) {
    if (canvas && canvas->IsActiveAndEnabled() && canvas->IsLayer()) layers.push_back(canvas.Get());
  }
  std::stable_sort(layers.begin(), layers.end(),
                   [](Canvas* a, Canvas* b) { return a->_sortingOrder < b->_sortingOrder; });
  return layers;
}

float CanvasScaler::ScaleFactor() const {
  const Vec2 ratio = Screen::Bounds().Size() / _referenceResolution;
  if (_mode == Mode::Expand) return std::min(ratio.x, ratio.y);
  if (_mode == Mode::Shrink) return std::max(ratio.x, ratio.y);
  // Blends the two ratios by multiplying powers, so opposite deviations balance: ratios 2 and 0.5
  // with a match of 0.5 give 1.
  return std::pow(ratio.x, 1 - _match) * std::pow(ratio.y, _match);
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
  _referenceResolution = resolution;
  Apply();
}

void CanvasScaler::SetMatch(float match) {
  _match = match;
  Apply();
}

void CanvasScaler::Apply() {
  if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->FitToScreen();
}

void CanvasGroup::SetInteractable(bool interactable) {
  _interactable = interactable;
  for (const auto& control : GetNode().GetComponentsInChildren<Selectable>()) control->RefreshState();
}

bool CanvasGroup::Enter(Surroundings& surroundings) {
  if (IsEnabled()) {
    surroundings.alpha *= Clamp01(_alpha);
    // Nested groups combine: alphas multiply, and an inner group cannot win back the pointer that
    // an outer one gave up.
    surroundings.takesPointer &= _blocksRaycasts;
  }
  return true;
}

bool Mask::Enter(Surroundings& surroundings) {
  if (IsEnabled()) {
    // Nested masks can only narrow the clip. A disabled mask still answers true, so its subtree
    // shows unclipped.
    surroundings.clip = surroundings.clip.Intersection(GetNode().WorldBounds());
    surroundings.isMasked = true;
  }
  return true;
}

}  // namespace zumi
