/*
 * Sets the scroll axis, the content's size and the cards' places once, when the component is
 * created.
 */
#include "game/theme_selection/theme_list_layout.h"

#include "platform/ui/scroll_view.h"
#include "shell/utils/screen.h"

namespace zumi {

REGISTER_COMPONENT(ThemeListLayout)

void ThemeListLayout::OnCreate() {
  const bool isRow = Utils::IsLandscape();
  const Vec2 step = isRow ? Vec2(_rowPitch, 0) : Vec2(0, -_columnPitch);
  const float scale = isRow ? _rowScale : 1;

  ScrollView& view = *GetComponent<ScrollView>();
  view.SetAxes(isRow, !isRow);

  Node& content = *view.Content();
  // Three cards 400 apart span 800: they sit at -400, 0 and 400, and shifting the content by 400
  // centres the first.
  const Vec2 span = step * (content.ChildCount() - 1.f);
  content.SetLocalScale(Vec2(scale));
  content.SetSize(view.Viewport().Size() / scale + glm::abs(span));
  content.SetLocalPosition(span / 2.f * scale);
  for (int i = 0; i < content.ChildCount(); ++i)
    content.Child(i)->SetLocalPosition(step * static_cast<float>(i) - span / 2.f);
}

}  // namespace zumi
