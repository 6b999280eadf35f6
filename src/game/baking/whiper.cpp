/*
 * Moves a node sideways with the drag and counts the drag events. The count raises the stage
 * event, and a polling routine compares it to stop the looping sound.
 */
#include "game/baking/whiper.h"

#include "shell/sound/sound_manager.h"

namespace zumi {
namespace {

constexpr int kMixingChannel = 1;
constexpr int kDragsPerStage = 50;
constexpr float kReach = 250;

}  // namespace

REGISTER_COMPONENT(Whiper)

float Whiper::GetLocalX(Vec2 pointer) const {
  // A pointer 400 units to the right is clamped to 250 and halved to 125, which tilts the node by
  // -12.5.
  return std::clamp(GetNode().Parent()->ToLocal(pointer).x, -kReach, kReach) / 2;
}

void Whiper::OnDrag(const PointerEvent& event) {
  if (!IsInteractable()) return;
  const float x = GetLocalX(event.position);
  GetNode().SetLocalPosition({x, GetNode().LocalPosition().y});
  GetNode().SetLocalRotation(GetWhiperZRotation(x));

  SoundManager& sounds = *SoundManager::instance;
  if (!sounds.IsPlaying(kMixingChannel)) sounds.Play("MixingLoopable", 1, 1, kMixingChannel);
  if (++_onDragCallsCount % kDragsPerStage == 0) OnChangeMixtureStage.Raise();
}

Routine Whiper::SilenceWhenStill() {
  while (true) {
    const int countBefore = _onDragCallsCount;
    co_await Seconds(0.1);
    SoundManager& sounds = *SoundManager::instance;
    // An unchanged count means that no drag was handled during the wait.
    if (_onDragCallsCount == countBefore && sounds.IsPlaying(kMixingChannel)) sounds.Stop(kMixingChannel);
  }
}

}  // namespace zumi
