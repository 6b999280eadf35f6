#pragma once

#include "platform/scene/component.h"

namespace zumi {

/// Fits a kitchen that is laid out for an upright phone to any screen. On a wide one the action keeps to a stage in
/// the middle; on a narrow one the table shrinks.
class KitchenFitter : public Component {
 private:
  void OnCreate() override;

  Ref<Node> _stage;
  Ref<Node> _kitchen;
  Ref<Node> _table;
  Ref<Node> _tray;
  float _widestStage = 0;
  float _tableWidth = 0;  ///< Of the part of the table that has to be seen.
  float _widestTray = 0;
  float _trayMargin = 0;

  DESCRIBE(KitchenFitter, Component, _stage, _kitchen, _table, _tray, _widestStage, _tableWidth, _widestTray,
           _trayMargin)
};

}  // namespace zumi
