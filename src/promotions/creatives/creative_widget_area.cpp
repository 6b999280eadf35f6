/*
 * Registers each place for a widget under its corner and order, and looks after the one widget it
 * may hold. `CreateWidget` fills a place from the template of the creative's type, while
 * `PopWidget` on one area and `SetExistingWidget` on another move a live widget between them. When
 * a widget is destroyed, its area forgets it and a moment later has `CreativeManager` close the
 * gap.
 */
#include "promotions/creatives/creative_widget_area.h"

#include "platform/core/log.h"
#include "platform/scene/template.h"
#include "promotions/creatives/creative_manager.h"
#include "promotions/creatives/creative_utils.h"
#include "promotions/views/creative_widgets.h"
#include "shell/utils/screen.h"
#include "shell/utils/timers.h"

namespace zumi {
namespace {

constexpr float kLandscapeDrop = 34;
constexpr float kRepairDelay = 0.1f;

float Sign(float value) { return value < 0 ? -1 : 1; }

}  // namespace

REGISTER_COMPONENT(CreativeWidgetArea)

Ref<CreativeWidgetArea> CreativeWidgetArea::Find(const Key& key) {
  const auto found = Areas.find(key);
  return found == Areas.end() ? nullptr : found->second;
}

void CreativeWidgetArea::OnCreate() {
  Areas[{_type, _order}] = this;
  if (_order != 2 || (_type != Type::TopLeft && _type != Type::TopRight) || !Utils::IsLandscape()) return;

  // A top corner's second place lies below the first in portrait, and beside it in landscape.
  const Vec2 at = GetNode().AnchoredPosition();
  // Swaps the two distances but keeps each axis's sign, so the place stays in its corner: (-40,
  // -200) becomes (-200, -74).
  GetNode().SetAnchoredPosition({std::abs(at.y) * Sign(at.x), (std::abs(at.x) + kLandscapeDrop) * Sign(at.y)});
}

void CreativeWidgetArea::CreateWidget(const CreativeModelPtr& creativeModel) {
  if (HasWidget()) return Log::Error("There is already a widget in this area! key[({}, {})]", EnumName(_type), _order);
  const TemplatePtr source =
      Utils::LoadFromResources<Template>(CreativeUtils::TemplatePath("CreativeWidget", creativeModel->creativeType));
  if (!source) return;
  _widget = Instantiate<CreativeWidgetBase>(source, GetNode());
  _widget->Init(creativeModel);
}

// A widget already on its way out counts as gone, even while `_widget` still points at it.
bool CreativeWidgetArea::HasWidget() const { return _widget && !_widget->GetNode().IsBeingDestroyed(); }

void CreativeWidgetArea::SetExistingWidget(Ref<CreativeWidgetBase> widget) {
  _widget = widget;
  Node& node = widget->GetNode();
  node.SetParent(GetNode());
  // Position and scale are relative to the parent, so they are reset after the move to the new
  // one.
  node.SetLocalPosition(Vec2(0));
  node.SetLocalScale(Vec2(1));
  widget->SetArea(_type, _order);
}

void CreativeWidgetArea::OnWidgetDestroy(const CreativeWidgetBase& widget) {
  // The area may hold another widget by now, which must not be forgotten in place of the destroyed
  // one.
  if (_widget == &widget) _widget = nullptr;
  if (IsActiveAndEnabled()) Utils::SetTimer(this, kRepairDelay, CreativeManager::FixWidgetsAreasIfNeeded);
}

}  // namespace zumi
