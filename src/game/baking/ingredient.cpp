/*
 * Carries an ingredient from the finger to the bowl. A press shows the silhouette; contact with it
 * locks all ingredients through isDoingAnimation and snaps the node on; then Open starts the clip,
 * whose last event calls AddToBowl. CompleteAddToBowl ends the chain by releasing the lock and
 * raising OnAddIngredient, so an override of AddToBowl has to reach it, or the others stay locked.
 */
#include "game/baking/ingredient.h"

#include "platform/motion/tweens.h"
#include "shell/sound/sound_manager.h"

namespace zumi {

REGISTER_COMPONENT(Ingredient)

void Ingredient::OnStart() {
  _baseColiderSize = _silhouette->GetComponent<Collider>()->Size();
  _baseLocalPosition = GetNode().LocalPosition();
}

// Runs at each drag step, so the size is worked out from the base: 100 at a factor of 1.5 stays
// 150 instead of growing.
void Ingredient::ShowSilhouette() {
  _silhouette->SetActive(true);
  _silhouette->GetComponent<Collider>()->SetSize(_baseColiderSize * float(coliderScaleByWrongAnswers.Value()));
}

Vec2 Ingredient::PivotShift() const { return -GetNode().LocalRect().Center() * GetNode().LocalScale(); }

float Ingredient::DistanceFromSilhouette() const {
  return glm::distance(GetNode().WorldPosition(), _silhouette->WorldPosition());
}

void Ingredient::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (CanBeMoved()) ShowSilhouette();
}

void Ingredient::OnBeginDrag(const PointerEvent& event) {
  if (!CanBeMoved()) return;
  // A glide back that is still running would pull the node away from the finger.
  Tweens::Stop(GetNode());
  HoldAt(GetNode(), event.position);
}

void Ingredient::OnDrag(const PointerEvent& event) {
  if (!CanBeMoved()) return;
  // Still hidden if the finger came down while another ingredient was pouring.
  ShowSilhouette();
  GetNode().SetWorldPosition(event.position);
}

void Ingredient::OnPointerUp(const PointerEvent& event) {
  Selectable::OnPointerUp(event);
  // During a snap the silhouette stays out, since Animate aims at it; Open hides it.
  if (!CanBeMoved()) return;
  SoundManager::instance->Play("BackToScroll", 0.3f, 1.4f);
  _silhouette->SetActive(false);
}

void Ingredient::OnEndDrag(const PointerEvent&) {
  // After a snap the lock is set, so letting go neither counts as a miss nor sends the node back.
  if (!CanBeMoved()) return;
  coliderScaleByWrongAnswers.Miss();
  Tweens::MoveTo(GetNode(), _baseLocalPosition + PivotShift(), {.time = RETURN_TIME, .ease = Ease::Linear});
}

void Ingredient::OnContactEnter(Collider& other) {
  // Only the ingredient in hand has its silhouette out: one egg's grown target must not call the other egg.
  if (isDoingAnimation || other.Tag() != SilhouetteTag() || !_silhouette->IsActiveSelf()) return;
  isDoingAnimation = true;
  Animate();
  OnSnapStarted();
}

void Ingredient::Animate() {
  coliderScaleByWrongAnswers.Hit();
  Node& node = GetNode();
  // The shift depends on the current pivot, so it is taken out before the pivot changes.
  node.SetAnchoredPosition(node.AnchoredPosition() - PivotShift());
  node.SetPivot(_silhouette->Pivot());
  Tweens::RotateTo(node, _silhouette->LocalRotation(),
                   {.speed = SNAP_SPEED / node.LocalScale().x, .ease = Ease::Linear});
  // Goes by speed, not time: 500 units take half a second.
  Tweens::MoveTo(node, _silhouette->WorldPosition(), {.speed = SNAP_SPEED, .ease = Ease::Linear, .space = Space::World})
      .Then(this, [this] { Open(); });
}

void Ingredient::Open() {
  PlayOpenSound();
  _silhouette->SetActive(false);
  if (_ingredientAnimation) _ingredientAnimation->Play();
}

void Ingredient::PlayOpenSound() { SoundManager::instance->Play(_openSound); }

void Ingredient::AddToBowl() {
  _bowlIngredient->SetActive(true);
  Tweens::FadeTo(_bowlIngredient, 1, {.time = 0.2f, .ease = Ease::Linear}).Then(this, [this] { CompleteAddToBowl(); });
}

void Ingredient::CompleteAddToBowl() {
  // Comes before the return, or an ingredient skipped while pouring would leave the lock on.
  isDoingAnimation = false;
  // Skipped in this very frame: its addition would be taken for the bowl's, and open the oven.
  if (GetNode().IsBeingDestroyed()) return;
  CallOnAddIngredient();
  GetNode().Destroy();
}

}  // namespace zumi
