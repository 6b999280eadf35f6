#pragma once

#include "platform/ui/graphic.h"

namespace zumi {

/// The root of something shown. The outermost canvas covers the screen; one inside another draws in place unless it
/// overrides the sorting.
class Canvas : public Visual {
 public:
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  /// Makes a canvas inside another a layer of its own.
  void OverrideSorting(int order) {
    _overrideSorting = true;
    _sortingOrder = order;
  }
  bool IsRoot() const;
  /// Whether it takes a place of its own in the order on screen.
  bool IsLayer() const { return _overrideSorting || IsRoot(); }
  /// Screen pixels for each unit of the outermost canvas.
  float ScaleFactor() const;
  /// Gives a root canvas the screen's rectangle, in the units of its scaler.
  void FitToScreen();

  bool Enter(Surroundings&) override { return IsEnabled() && !IsLayer(); }

  /// The enabled layers, back to front. Of two with one sorting order, the one made later is in front.
  static std::vector<Canvas*> Layers();

 private:
  void OnAssembled() override { FitToScreen(); }
  void OnCreate() override;

  int _sortingOrder = 0;
  bool _overrideSorting = false;

  DESCRIBE(Canvas, Visual, _sortingOrder, _overrideSorting)
};

/// Scales a root canvas so that it can be laid out for one reference screen.
class CanvasScaler : public Component {
 public:
  /// `Expand` keeps the whole reference area on screen; `Shrink` keeps the screen inside it.
  enum class Mode { MatchWidthOrHeight, Expand, Shrink };
  DESCRIBE_NESTED_ENUM(Mode, MatchWidthOrHeight, Expand, Shrink)

  float ScaleFactor() const;
  Vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vec2 resolution);
  /// 0 matches the width and 1 the height.
  float Match() const { return _match; }
  void SetMatch(float match);

 private:
  void OnEnable() override { Apply(); }
  void Apply();

  Mode _mode = Mode::MatchWidthOrHeight;
  Vec2 _referenceResolution{1080, 1920};
  float _match = 1;

  DESCRIBE(CanvasScaler, Component, _mode, _referenceResolution, _match)
};

/// Fades a subtree, or takes it away from the pointer, as a whole.
class CanvasGroup : public Visual {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  bool IsInteractable() const { return _interactable; }
  void SetInteractable(bool interactable);

  bool Enter(Surroundings& surroundings) override;

 private:
  float _alpha = 1;
  bool _blocksRaycasts = true;
  bool _interactable = true;

  DESCRIBE(CanvasGroup, Visual, _alpha, _blocksRaycasts, _interactable)
};

/// Shows a subtree, and lets the pointer hit it, only inside the upright box around this node.
class Mask : public Visual {
 public:
  bool Enter(Surroundings& surroundings) override;

  DESCRIBE(Mask, Visual)
};

}  // namespace zumi
