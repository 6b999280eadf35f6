/*
 * Runs the app frame by frame, and keeps the flags that whoever runs the frames asks for.
 * `RunFrame` takes time, messages and input first, then game logic, layout, drawing and scene
 * changes, and writes the preferences near the end. Drawing fills one list and compares it with
 * the one shown before, so an unchanged picture is not presented again. `SetPaused` stops the
 * frames, and `Shutdown` takes everything down in a fixed order.
 */
#include "platform/engine.h"

#include "platform/core/background.h"
#include "platform/core/clock.h"
#include "platform/device/preferences.h"
#include "platform/media/audio.h"
#include "platform/media/offscreen_camera.h"
#include "platform/motion/clip.h"
#include "platform/motion/collider.h"
#include "platform/motion/tweens.h"
#include "platform/net/http.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/scenes.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointer.h"
#include "platform/ui/stage.h"

namespace zumi::Engine {
namespace {

constexpr int kHighestFrameRate = 60;

int targetFrameRate = kHighestFrameRate;
bool isScreenKeptAwake = false;
bool isQuitRequested = false;
bool isPaused = false;

Renderer* display = nullptr;
bool hasDisplayShownAPicture = false;
bool hasShownAPicture = false;
std::optional<OffscreenCamera> offscreen;
bool isDisplayStale = true;
DrawList shown, drawing;

bool DrawFrame() {
  drawing.Reset(display ? display->PixelScale() : 1);
  Stage::Draw(drawing);
  // A new window waits for the first scene that shows something: a frame of bare letterbox before it, as while the
  // boot scene runs, would only hold that picture up.
  if (display && !hasDisplayShownAPicture && drawing.Batches().empty()) return false;
  // The flag is cleared here, past the early return above, so a stale display stays stale until a
  // frame gets this far.
  const bool hasChanged = std::exchange(isDisplayStale, false) || !(drawing == shown);
  std::swap(drawing, shown);
  drawing.Reset(1);
  if (hasChanged && display) {
    display->Present(shown);
    hasDisplayShownAPicture = true;
  }
  if (!hasShownAPicture && !shown.Batches().empty()) {
    hasShownAPicture = true;
    OnFirstPicture.Raise();
  }
  return hasChanged;
}

// A scene loaded on its own starts with the default drag threshold. Other modes keep the one in
// use, but pointer events are turned back on either way.
void ResetPointerFor(LoadSceneMode mode) {
  Pointer::SetEventsEnabled(true);
  if (mode == LoadSceneMode::Single) Pointer::SetDragThreshold(Pointer::kDefaultDragThreshold);
}

}  // namespace

int TargetFrameRate() { return targetFrameRate; }
void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = std::clamp(framesPerSecond, 1, kHighestFrameRate); }
bool IsScreenKeptAwake() { return isScreenKeptAwake; }
void KeepScreenAwake(bool keepAwake) { isScreenKeptAwake = keepAwake; }
void Quit() { isQuitRequested = true; }
bool IsQuitRequested() { return isQuitRequested; }
void SetDisplay(Renderer* renderer) {
  display = renderer;
  hasDisplayShownAPicture = false;
}
void InvalidateDisplay() { isDisplayStale = true; }
bool IsPaused() { return isPaused; }

std::shared_ptr<Texture> CaptureScreen() {
  Layout::Update();
  DrawList list;
  list.Reset(1);
  Stage::Draw(list);
  if (display) return display->Capture(list);
  if (!offscreen) offscreen.emplace();
  return offscreen->Capture(std::move(list));
}

bool RunFrame(float seconds) {
  if (isPaused) return false;
  if (!Scenes::OnSceneStarting.HasSubscribers()) Scenes::OnSceneStarting.Subscribe(Object::Forever(), ResetPointerFor);

  Time::BeginFrame(seconds);
  MainThread::DeliverMessages();
  Pointer::Dispatch(Input::BeginFrame());
  Lifecycle::RunStarts();
  Lifecycle::RunUpdates();
  Routines::ResumeDue();
  Tweens::Advance();
  Clips::Advance();
  Contacts::Detect();
  // Once more, so that nothing made in this frame is drawn before it has set itself up.
  Lifecycle::RunStarts();
  Lifecycle::DestroyDoomed();
  Layout::Update();
  Stage::Clip();
  const bool hasChanged = DrawFrame();
  Routines::ResumeAtEndOfFrame();
  // A second sweep, for what was doomed since the first, such as by a routine resumed just above.
  Lifecycle::DestroyDoomed();
  Scenes::ApplyChanges();
  Audio::Advance(Time::Delta());
  Preferences::Flush();
  return hasChanged;
}

void SetPaused(bool paused) {
  // Pausing twice does nothing the second time, so listeners hear of real changes only.
  if (std::exchange(isPaused, paused) == paused) return;
  if (paused) Input::CancelPointers();
  Audio::SetPaused(paused);
  OnPauseChanged.Raise(paused);
  InvalidateDisplay();
  // No frames run while paused, so what has changed is written now rather than at the end of a
  // frame.
  Preferences::Flush();
}

// The preferences close after the scenes and the background work have ended, so that values set
// while those wind down are still written.
void Shutdown() {
  OnQuit.Raise();
  Scenes::DestroyAll();
  Http::Shutdown();
  Background::Finish();
  Preferences::Close();
  Audio::Close();
  shown.Reset(1);
  offscreen.reset();
  display = nullptr;
  hasDisplayShownAPicture = hasShownAPicture = false;
}

}  // namespace zumi::Engine
