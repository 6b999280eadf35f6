/*
 * Dresses the celebration in the current theme's pictures and turns it into the photo for the
 * snapshot screen. OnCreate subscribes to the loading screen, whose callback hands over the
 * cupcake node to be placed among the lights. The routine begun in OnStart animates those lights,
 * waits, asks for the next scene and leaves the captured picture in GameData.
 */
#include "game/snapshot/pre_snapshot_manager.h"

#include <fmt/format.h>

#include "game/decorating/cup_cake.h"
#include "game/decorating/drag_drop_item.h"
#include "game/game_data.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/motion/tweens.h"
#include "platform/scene/scenes.h"
#include "platform/ui/image.h"
#include "shell/screen_loader.h"
#include "shell/sound/sound_manager.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

// In front of the background and its three lights.
constexpr int kCupCakeSiblingIndex = 4;

SpritePtr ThemeSprite(std::string_view name) {
  return Sprite::Load(fmt::format("Themes/{}/{}", GameData::ThemeId, name));
}

}  // namespace

REGISTER_COMPONENT(PreSnapshotManager)

void PreSnapshotManager::OnCreate() {
  ScreenLoader::OnEndLoadingScreenCallback.Subscribe(this, &PreSnapshotManager::OnEndLoadingScreen);
  _bg->SetSprite(ThemeSprite("bgd_end"));
  _endLightBack->SetSprite(ThemeSprite("end_light_back"));
  _endLightRays->SetSprite(ThemeSprite("end_light_rays"));
  _endLightParticles->SetSprite(ThemeSprite("end_light_particles"));
}

void PreSnapshotManager::OnEndLoadingScreen(Ref<Node> movedObject) {
  if (!movedObject) return;
  // The parent comes first, because the sibling index, position and scale set below are all
  // relative to it. The node must carry a CupCake, which holds the last two.
  movedObject->SetParent(_screen);
  movedObject->SetSiblingIndex(kCupCakeSiblingIndex);
  const CupCake& cupCake = *movedObject->GetComponent<CupCake>();
  movedObject->SetLocalPosition(cupCake.LocalPositionRelateToScreen);
  movedObject->SetLocalScale(cupCake.LocalScaleRelateToScreen);
  // The sprinkles stay on the cupcake and lose only their drag and drop component.
  for (const Ref<DragDropItem>& sprinkle : movedObject->GetComponentsInChildren<DragDropItem>())
    sprinkle->RemoveFromNode();
}

Routine PreSnapshotManager::CelebrateAndCapture() {
  WindowManager::instance->IsBackButtonEnable = true;
  if (!EndSessionSoundNames.empty()) SoundManager::instance->Play(Random::Pick(EndSessionSoundNames));
  // A full turn at constant speed ends where it began, so the restart does not show.
  Tweens::RotateBy(_endLightRays->GetNode(), 360, {.time = 10, .ease = Ease::Linear, .loop = Loop::Restart});
  Tweens::ScaleBy(_endLightParticles->GetNode(), Vec2(0.9f),
                  {.time = 1, .ease = Ease::InOutSine, .loop = Loop::PingPong});

  co_await Seconds(1);
  // The capture belongs at the end of a frame, when everything in it has been drawn.
  co_await EndOfFrame();
  // On its way out first, so that a capture that fails does not strand the child here.
  Scenes::Load("NewSnapshot");
  SoundManager::instance->Play("CameraShutter");
  GameData::SnapshotScreenshot = Engine::CaptureScreen();
}

}  // namespace zumi
