#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace zumi {

class Label;
class ScrollView;

namespace Utils {

/// Widens `node` to its label's text and `minDelta` more, up to `maxWidth`. Gives the change of width.
float FitRectTransfromWidthToText(Node& node, Label& text, float minDelta, float maxWidth, bool shrinkTextIfNeeded);

/// Scales `content` to the screen's height, then up to its width, and gives the scale. An empty `rectToConsider` stands
/// for the content's own rectangle.
float FitUIContentToScreen(Node& content, const Node& screen, Rect rectToConsider, bool considerWidth,
                           bool considerHeight);

/// The scroll position that brings `centerOn` to the middle of the viewport.
Vec2 GetScrollRectCenteredNormalizedPosition(const ScrollView& scrollView, const Node& centerOn);

template <class T>
std::vector<Ref<T>> GetComponentsInImmediateChildren(const Node& parent) {
  std::vector<Ref<T>> components;
  for (const auto& child : parent.ChildList()) {
    if (Ref<T> component = child->GetComponent<T>()) components.push_back(std::move(component));
  }
  return components;
}

}  // namespace Utils
}  // namespace zumi
