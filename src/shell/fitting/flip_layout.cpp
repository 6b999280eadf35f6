/*
 * Mirrors a node's content for right-to-left languages: through the layout group when the node has
 * one, otherwise by changing each child's placement.
 */
#include "shell/fitting/flip_layout.h"

#include "localisation/localization_manager.h"
#include "platform/ui/layout.h"

namespace zumi {
namespace {

/// The alignments come in rows of left, centre and right.
Alignment Mirrored(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  const int column = index % 3;
  // Keeps the row and swaps its outer columns: index 5 is row 1, column 2, and becomes 5 - 2 + 0 =
  // 3, while a centre such as 4 stays 4.
  return static_cast<Alignment>(index - column + (2 - column));
}

void FlipChild(Node& child) {
  const Ref<FlipParams> params = child.GetComponent<FlipParams>();
  const FlipParams::FlipParam options = params ? params->param : FlipParams::FlipParam();
  if (options.dontFlip) return;

  Placement placement = child.GetPlacement();
  const float anchor = placement.anchorMin.x;
  // A child stretched between two anchors, or anchored in between, as at 0.5, keeps its anchors;
  // its pivot and position can still be mirrored.
  const bool isAnchoredToASide = anchor == placement.anchorMax.x && (anchor == 0 || anchor == 1);
  if (isAnchoredToASide && !options.dontChangeAnchor) placement.anchorMin.x = placement.anchorMax.x = 1 - anchor;
  if (!options.dontChangePivot) placement.pivot.x = 1 - placement.pivot.x;
  if (!options.dontChangePosition) placement.anchoredPosition.x *= -1;
  child.SetPlacement(placement);
}

}  // namespace

REGISTER_COMPONENT(FlipLayout)
REGISTER_COMPONENT(FlipParams)

void FlipLayout::OnCreate() {
  if (LocalizationManager::instance && LocalizationManager::instance->currentLanguage.isRTL) Flip();
}

void FlipLayout::Flip() {
  // With a group on the node, the children's `FlipParams` are not read.
  if (const Ref<LayoutGroup> group = GetComponent<LayoutGroup>()) return FlipGroup(*group);
  for (const Ref<Node>& child : GetNode().Children()) FlipChild(*child);
}

void FlipLayout::FlipGroup(LayoutGroup& group) {
  const bool isGrid = !!GetComponent<GridLayoutGroup>();
  if (isGrid) group.SetReversed(!group.IsReversed());
  if (GetComponent<HorizontalLayoutGroup>()) {
    // Sending each child to the front in turn reverses them: A B C becomes B A C, then C B A.
    for (const Ref<Node>& child : GetNode().Children()) child->SetSiblingIndex(0);
  }
  if (!isGrid || _gridChildAlignment) group.SetAlignment(Mirrored(group.GetAlignment()));
}

}  // namespace zumi
