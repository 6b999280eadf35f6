#pragma once

#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace zumi {

class DrawList;
class Graphic;

/// What a node inherits from the canvases, masks and groups around it.
struct Surroundings {
  Rect clip;
  float alpha = 1;
  bool isMasked = false;
  bool takesPointer = true;
};

/// A component that has a say in how its node and that node's descendants are shown.
class Visual : public Component {
 public:
  Visual* AsVisual() final { return this; }
  virtual Graphic* AsGraphic() { return nullptr; }
  /// Changes what the node inherits. Answering false leaves the node and its descendants out.
  virtual bool Enter(Surroundings&) { return true; }

  DESCRIBE(Visual, Component)
};

/// Something drawn in a node's rectangle, and that the pointer can hit.
class Graphic : public Visual {
 public:
  /// Raised with true when the graphic comes to lie outside a mask around it, and with false when it comes back. A new
  /// graphic counts as not culled until the first clipping pass.
  Event<bool> OnCullStateChanged;

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  /// A second colour multiplied in, for a control's feedback.
  void SetTint(Color tint) { _tint = tint; }
  Color ShownColor() const { return _color * _tint; }

  bool IsRaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool isTarget) { _raycastTarget = isTarget; }
  /// The rectangle that takes the pointer, in the node's own space: its own, grown to `minHitSize`.
  Rect HitRect() const;
  bool HasMinHitSize() const { return _minHitSize != Vec2(0); }

  /// One that draws beyond its rectangle is clipped by a mask, but never culled.
  virtual bool StaysInRect() const { return true; }
  bool IsCulled() const { return _isCulled; }
  void SetCulled(bool culled);

  /// `color` is the shown colour with the alpha of the groups around it.
  virtual void Draw(DrawList& list, Color color) = 0;
  Graphic* AsGraphic() final { return this; }

 protected:
  Color _color;
  bool _raycastTarget = true;

 private:
  Vec2 _minHitSize{0};
  Color _tint;
  bool _isCulled = false;

  DESCRIBE(Graphic, Visual, _color, _raycastTarget, _minHitSize)
};

/// An invisible area that takes the pointer.
class NonDrawingGraphic : public Graphic {
 public:
  void Draw(DrawList&, Color) override {}

  DESCRIBE(NonDrawingGraphic, Graphic)
};

}  // namespace zumi
