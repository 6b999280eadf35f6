#include "game/baking/kitchen_fitter.h"

namespace zumi {

REGISTER_COMPONENT(KitchenFitter)

void KitchenFitter::OnCreate() {
  const float width = GetNode().Size().x;

  // The kitchen pans until its end meets the screen's, so it grows by what lies beside the stage.
  const Vec2 besideStage{std::max(0.f, width - _widestStage), 0};
  _stage->SetSizeDelta(-besideStage);
  _kitchen->SetSize(_kitchen->Size() + besideStage);

  const float scale = std::min(1.f, width / _tableWidth);
  _table->SetLocalScale(Vec2(scale));
  _table->SetAnchoredPosition(_table->AnchoredPosition() * scale);
  _tray->SetSize({std::min(_widestTray, width / scale - 2 * _trayMargin), _tray->Size().y});
}

}  // namespace zumi
