/*
 * Compares the screen's aspect ratio with the one drawn for and corrects the layout only when the
 * screen is squarer by more than the tolerance. Both corrections multiply the present value, so
 * FitToScreen should run once per layout.
 */
#include "game/snapshot/snapshot_fit_to_screen.h"

#include "platform/ui/canvas.h"
#include "shell/utils/screen.h"

namespace zumi {
namespace {

// The aspect ratios that the layouts were drawn for, and how far a screen may differ before it matters.
constexpr float kWideAspect = 16.f / 9;
constexpr float kTallAspect = 9.f / 16;
constexpr float kVeryTallAspect = 0.46205357f;
constexpr float kTolerance = 0.01f;

}  // namespace

REGISTER_COMPONENT(SnapshotFitToScreenBase)
REGISTER_COMPONENT(SnapshotFitToScreenLandscape)
REGISTER_COMPONENT(SnapshotFitToScreenPortrait)

void SnapshotFitToScreenLandscape::FitToScreen() {
  const float aspect = Utils::GetScreenAspectRatio();
  if (Utils::GetScreenType() != ScreenType::Wide || aspect >= kWideAspect - kTolerance) return;
  // At an aspect of 1.5 the factor is 1.5 / 1.778 * 0.95, about 0.80.
  _screenshot->SetLocalScale(_screenshot->LocalScale() * (aspect / kWideAspect * 0.95f));
}

void SnapshotFitToScreenPortrait::FitToScreen() {
  const ScreenType type = Utils::GetScreenType();
  if (type != ScreenType::Tall && type != ScreenType::VeryTall) return;
  const float aspect = Utils::GetScreenAspectRatio();
  const float drawnFor = type == ScreenType::Tall ? kTallAspect : kVeryTallAspect;
  if (aspect <= drawnFor + kTolerance) return;

  const Ref<CanvasScaler> scaler = GetNode().GetComponentInParent<CanvasScaler>();
  // Only the reference width grows: a Tall screen of 0.6 gets 0.6 / 0.5625 * 1.03, about 1.10
  // times the width.
  scaler->SetReferenceResolution(scaler->ReferenceResolution() * Vec2(aspect / drawnFor * 1.03f, 1));
}

}  // namespace zumi
