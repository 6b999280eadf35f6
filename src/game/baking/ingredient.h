#pragma once

#include <string>

#include "game/dragging.h"
#include "platform/motion/clip_player.h"
#include "platform/motion/collider.h"
#include "platform/ui/selectable.h"

namespace zumi {

/// Something that is dragged to its silhouette, snaps onto it and empties itself. A miss glides back.
class Ingredient : public Selectable, public DragHandler, public ContactHandler {
 public:
  /// One addition is complete.
  static inline Event<> OnAddIngredient;

  static void StartGamePlay() { coliderScaleByWrongAnswers = {}; }

 protected:
  static constexpr float RETURN_TIME = 0.3f;
  static constexpr float SNAP_SPEED = 1000;

  void OnCreate() override { isDoingAnimation = false; }

  virtual std::string_view SilhouetteTag() const = 0;
  virtual void OnSnapStarted() {}
  virtual void PlayOpenSound();
  /// The clip's last event.
  virtual void AddToBowl();

  float DistanceFromSilhouette() const;
  void CallOnAddIngredient() { OnAddIngredient.Raise(); }
  void CompleteAddToBowl();

  Ref<Node> _silhouette;
  Ref<Node> _bowlIngredient;  ///< What it looks like in the bowl.
  Ref<ClipPlayer> _ingredientAnimation;
  std::string _openSound;

 private:
  void OnStart() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnContactEnter(Collider& other) override;

  bool CanBeMoved() const { return !isDoingAnimation && IsInteractable(); }
  void ShowSilhouette();
  /// From the centre of the rectangle to its pivot, in the parent's space.
  Vec2 PivotShift() const;
  void Animate();
  void Open();

  /// While one ingredient snaps or pours, the others wait.
  static inline bool isDoingAnimation = false;
  static inline MissFactor coliderScaleByWrongAnswers;

  Vec2 _baseLocalPosition{0};
  Vec2 _baseColiderSize{0};

  DESCRIBE(Ingredient, Selectable, _silhouette, _bowlIngredient, _ingredientAnimation, _openSound, AddToBowl)
};

}  // namespace zumi
