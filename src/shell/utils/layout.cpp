/*
 * Sizes, scales and scrolls interface nodes by their current measurements. The two fitting
 * functions change the node they are given and return what came of it, while the scroll function
 * only computes a position for the caller to apply.
 */
#include "shell/utils/layout.h"

#include "platform/core/log.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"

namespace zumi::Utils {

float FitRectTransfromWidthToText(Node& node, Label& text, float minDelta, float maxWidth, bool shrinkTextIfNeeded) {
  const float wanted = text.PreferredWidth() + minDelta;
  const Vec2 size = node.SizeDelta();
  // A node that is already wider than needed keeps its width.
  if (wanted < size.x) return 0;

  // With 400 wanted, 300 allowed and font size 40, the text gets size 30. The cast drops any
  // fraction.
  if (wanted > maxWidth && shrinkTextIfNeeded) text.SetFontSize(static_cast<int>(text.FontSize() * maxWidth / wanted));
  node.SetSizeDelta({std::max(0.f, std::min(wanted, maxWidth)), size.y});
  // Negative if the node was wider than `maxWidth` and has been cut down to it.
  return node.SizeDelta().x - size.x;
}

float FitUIContentToScreen(Node& content, const Node& screen, Rect rectToConsider, bool considerWidth,
                           bool considerHeight) {
  const Rect rect = rectToConsider.width == 0 ? content.LocalRect() : rectToConsider;
  if (rect.IsEmpty()) {
    Log::Error("No rect info to use!");
    return content.LocalScale().x;
  }
  float scale = considerHeight ? screen.Size().y / rect.height : 1;
  // The larger scale wins, so content covers the screen and may overflow on one axis: 500x500 on a
  // 1000x500 screen gets max(1, 2) = 2. Without the height, the scale does not fall below 1.
  if (considerWidth) scale = std::max(scale, screen.Size().x / rect.width);
  content.SetLocalScale(Vec2(scale));
  return scale;
}

Vec2 GetScrollRectCenteredNormalizedPosition(const ScrollView& scrollView, const Node& centerOn) {
  const Rect viewport = scrollView.Viewport().WorldBounds();
  const Vec2 travel = scrollView.Content()->WorldBounds().Size() - viewport.Size();
  const Vec2 offset = viewport.Center() - centerOn.WorldPosition();

  Vec2 position = scrollView.NormalizedPosition();
  for (int axis : {0, 1}) {
    // With a travel of 400 and a target 100 beyond the centre, the offset is -100 and 0.25 becomes
    // 0.5. An axis without travel gets 0, which avoids dividing by zero.
    position[axis] = travel[axis] == 0 ? 0 : position[axis] - offset[axis] / travel[axis];
    if (scrollView.GetMovement() != ScrollView::Movement::Unrestricted) position[axis] = Clamp01(position[axis]);
  }
  return position;
}

}  // namespace zumi::Utils
