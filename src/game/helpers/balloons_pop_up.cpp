/*
 * Turns each pointer release into a short-lived collider at the pointer's position. Particles that
 * hit a collider raise the collision event, which plays the pop sound.
 */
#include "game/helpers/balloons_pop_up.h"

#include "platform/core/log.h"
#include "platform/motion/collider.h"
#include "platform/motion/particle_system.h"
#include "platform/ui/input.h"
#include "shell/sound/sound_manager.h"

namespace zumi {

REGISTER_COMPONENT(BalloonsPopUp)

void BalloonsPopUp::OnStart() {
  GetComponent<ParticleSystem>()->OnParticleCollision.Subscribe(this, [](Ref<Collider>) {
    Log::Info("OnParticleCollision");
    SoundManager::instance->PlayEvent("BalloonPop");
  });
}

void BalloonsPopUp::OnUpdate() {
  if (Input::WasPointerReleased()) Start(ClickColider());
}

Routine BalloonsPopUp::ClickColider() {
  _mouseColl->SetEnabled(true);
  _mouseColl->GetNode().SetWorldPosition(Input::PointerPosition());
  // The collider stays on for a quarter of a second, to give moving particles time to meet it.
  co_await Seconds(0.25);
  _mouseColl->SetEnabled(false);
}

}  // namespace zumi
