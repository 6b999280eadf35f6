/*
 * Builds the screen at the end of a play and runs its opening. The spawner instantiates the layout
 * for the screen type, and Present then fits it, fills in the photo and lets the animator bring it
 * in. The photo arrives through GameData and is dropped from there when its component is
 * destroyed.
 */
#include "game/snapshot/snapshot_manager.h"

#include "game/game_data.h"
#include "game/snapshot/snapshot_animator.h"
#include "game/snapshot/snapshot_fit_to_screen.h"
#include "localisation/localized_text.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"
#include "promotions/end_session/end_session_data_manager.h"
#include "promotions/end_session/end_session_layout.h"
#include "shell/global_events.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/loading.h"
#include "shell/utils/screen.h"
#include "shell/utils/session.h"
#include "shell/windows/window_manager.h"

namespace zumi {

REGISTER_COMPONENT(SnapshotSpawner)
REGISTER_COMPONENT(SnapshotScreenshot)
REGISTER_COMPONENT(SnapshotLocalization)
REGISTER_COMPONENT(SnapshotManager)
REGISTER_COMPONENT(SnapshotCanvasesToggler)

void SnapshotSpawner::OnCreate() {
  const std::string path = fmt::format("Snapshot/Snapshot_{}", EnumName(Utils::GetScreenType()));
  // A screen type without a layout resource leaves the canvas as it is.
  if (const TemplatePtr layout = Utils::LoadFromResources<Template>(path)) Instantiate(layout, _canvas);
}

void SnapshotScreenshot::SetScreenshot() {
  if (!GameData::SnapshotScreenshot) return Log::Error("GameData.SnapshotScreenshot is null!");
  _screenshotImage->SetTexture(GameData::SnapshotScreenshot);
  _screenshotImage->SetNativeSize();
  const Vec2 fit = _screenshotFrame->GetNode().Size() / Vec2(GameData::SnapshotScreenshot->Size());
  // One factor for both axes keeps the photo's proportions. In portrait a 1200x2400 photo in a
  // 600x900 frame gets 0.5 from the widths and becomes 600x1200, taller than the frame.
  _screenshotImage->GetNode().SetLocalScale(Vec2(IsPortrait(Utils::GetScreenType()) ? fit.x : fit.y));
}

void SnapshotScreenshot::OnDestroy() { GameData::SnapshotScreenshot = nullptr; }

Routine SnapshotLocalization::LocalizeHeadline() {
  const EndSessionDataManager& data = *EndSessionDataManager::Instance;
  while (!data.LastResponseData) co_await NextFrame();
  _headline->ChangeText(data.CurrentBaseData.GetLocalizationText(data.LastResponseData->snapshotTopSectionTitleKey));
}

Routine SnapshotManager::Present() {
  // In the editor this scene can be started directly, so the managers used below may have to be
  // created first.
  if (Application::IsEditor() && !SoundManager::instance) co_await Utils::CreateManagers();
  Utils::OnGamePlaySessionEnded();
  // These steps come before Animate, which takes the photo's scale as it finds it and lists the
  // rate-us widget only if it is active.
  _fitToScreen->FitToScreen();
  _screenshot->SetScreenshot();
  _rateUsWidget->SetActive(Utils::ShouldRateUsButtonBeVisible());

  // Only the callback turns input on again, so every animator has to call onFinish.
  Pointer::SetEventsEnabled(false);
  _animator->Animate([] {
    WindowManager::instance->IsBackButtonEnable = true;
    Pointer::SetEventsEnabled(true);
  });
}

void SnapshotManager::OnHomeButtonClick() { Scenes::Load("Home"); }

void SnapshotCanvasesToggler::OnCreate() {
  GlobalEvents::OnCoreSceneOpen.Subscribe(this, [this](const std::string&) { SetVisible(false); });
  GlobalEvents::OnCoreSceneClose.Subscribe(this, [this](const std::string&) { SetVisible(true); });
}

void SnapshotCanvasesToggler::SetVisible(bool visible) {
  GetNode().GetComponentInParent<Canvas>()->SetEnabled(visible);
  // The end-of-session layout may not exist, in which case only the canvas is switched.
  if (const Ref<EndSessionLayout> layout = EndSessionLayout::Instance) visible ? layout->Show() : layout->Hide();
}

}  // namespace zumi
