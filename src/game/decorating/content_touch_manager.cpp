/*
 * Routes a gesture either to the thumbnail under the pointer or to the scroll view. The press
 * picks the thumbnail, the start of the drag decides, and the release turns scrolling on again. A
 * second component adapts the drag threshold to the screen.
 */
#include "game/decorating/content_touch_manager.h"

#include "game/decorating/thumbnail_item.h"
#include "platform/device/screen.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/stage.h"

namespace zumi {

REGISTER_COMPONENT(ContentTouchManager)
REGISTER_COMPONENT(DragThresholdFixer)

void ContentTouchManager::OnPointerDown(const PointerEvent& event) {
  _isPointerDown = true;
  _touchThumbnail = nullptr;
  for (const Ref<Node>& hit : Stage::Raycast(event.position)) {
    if ((_touchThumbnail = hit->GetComponent<ThumbnailItem>())) return;
  }
}

void ContentTouchManager::OnBeginDrag(const PointerEvent& event) {
  // A delta of (10, 30) takes the item, while (30, 10) or a downward one scrolls.
  _canDrag = _touchThumbnail && event.delta.y >= std::abs(event.delta.x);
  if (!_canDrag) return;
  GetComponent<ScrollView>()->SetEnabled(false);
  _touchThumbnail->OnBeginDrag();
}

void ContentTouchManager::Release(const PointerEvent* event) {
  _isPointerDown = false;
  // Also when the thumbnail has gone meanwhile, with its panel.
  GetComponent<ScrollView>()->SetEnabled(true);
  // Back to true, so that a later press without a drag still reaches the thumbnail as a click.
  if (std::exchange(_canDrag, true) && _touchThumbnail) _touchThumbnail->OnPointerUp(event);
}

void ContentTouchManager::EndDrag() {
  if (_touchThumbnail && _canDrag) _touchThumbnail->OnEndDrag();
}

void ContentTouchManager::OnUpdate() {
  // Catches a release for which no pointer-up arrived; the null event keeps it from counting as a
  // click.
  if (!_isPointerDown || Input::IsPointerHeld()) return;
  Release(nullptr);
  EndDrag();
}

void DragThresholdFixer::OnStart() {
  constexpr float kReferenceDpi = 160;
  const int threshold = Pointer::DragThreshold();
  // At 320 dpi a threshold of 10 becomes 20; below 160 dpi it stays as it was.
  Pointer::SetDragThreshold(std::max(threshold, static_cast<int>(Screen::Dpi() * threshold / kReferenceDpi)));
}

}  // namespace zumi
