#pragma once

#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace zumi {

/// Moves its content inside a viewport by drag and wheel, with inertia and a spring at the ends.
class ScrollView : public Component, public DragHandler, public WheelHandler {
 public:
  enum class Movement { Elastic, Clamped, Unrestricted };
  DESCRIBE_NESTED_ENUM(Movement, Elastic, Clamped, Unrestricted)

  /// Raised with the normalised position, once in each frame in which the content has moved.
  Event<Vec2> OnValueChanged;

  Ref<Node> Content() const { return _content; }
  Node& Viewport() const { return _viewport ? *_viewport : GetNode(); }
  Movement GetMovement() const { return _movement; }
  bool IsHorizontal() const { return _horizontal; }
  bool IsVertical() const { return _vertical; }
  void SetAxes(bool horizontal, bool vertical);
  bool HasInertia() const { return _inertia; }
  void SetInertia(bool inertia) { _inertia = inertia; }

  /// 0 shows the content's left or bottom end and 1 the other; not clamped. 0 when the content fits.
  Vec2 NormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(0, position); }
  void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(1, position); }

  /// Of the content, in units a second.
  Vec2 Velocity() const { return _velocity; }
  void SetVelocity(Vec2 velocity) { _velocity = velocity; }
  void StopMovement() { _velocity = Vec2(0); }
  bool IsDragging() const { return _isDragging; }

  void OnPotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void SetNormalizedPosition(int axis, float position);
  /// The content in the viewport's space, grown around its pivot to be no smaller than the viewport.
  Rect ContentBounds() const;
  /// How far the content would have to come back after moving by `shift`.
  Vec2 Overshoot(Vec2 shift) const;
  void MoveContent(Vec2 shift);
  Vec2 Coast(float seconds);

  Ref<Node> _content;
  Ref<Node> _viewport;  ///< By default the own node.
  bool _horizontal = false;
  bool _vertical = false;
  Movement _movement = Movement::Elastic;
  float _elasticity = 0.1f;  ///< About the seconds that the spring takes.
  bool _inertia = true;
  float _decelerationRate = 0.135f;  ///< The part of the speed that is left after a second.
  float _wheelStep = 120;

  bool _isDragging = false;
  Vec2 _velocity{0};
  Vec2 _pointerStart{0};
  Vec2 _contentStart{0};
  Vec2 _lastPosition{0};

  DESCRIBE(ScrollView, Component, _content, _viewport, _horizontal, _vertical, _movement, _elasticity, _inertia,
           _decelerationRate, _wheelStep)
};

}  // namespace zumi
