#pragma once

#include <memory>

#include "platform/core/event.h"

namespace zumi {

class Renderer;
class Texture;

/// The frame loop, and the app's life as the operating system sees it.
namespace Engine {

/// True for a pause, false for a resume.
inline Event<bool> OnPauseChanged;
/// Raised once, before the scenes are destroyed.
inline Event<> OnQuit;
/// Raised once, when the first frame that shows something has been drawn: for work that can wait until then.
inline Event<> OnFirstPicture;

/// Frames a second that the window aims for, 60 at most.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
bool IsScreenKeptAwake();
void KeepScreenAwake(bool keepAwake);

/// Asks whoever runs the frames to stop and call `Shutdown`.
void Quit();
bool IsQuitRequested();

/// The screen as it looks now, at the device's resolution. When nothing can be drawn on this machine, this
/// throws, or reading the pixels does.
std::shared_ptr<Texture> CaptureScreen();

// For whoever runs the frames: the window or the driver.

/// Frames are presented on `display`, which must stay until `Shutdown` has returned. Without one they are not drawn.
void SetDisplay(Renderer* display);
/// Presents the next frame even if it looks like the last, as after the window was uncovered or resized.
void InvalidateDisplay();

/// Runs one frame that covers `seconds`, unless the app is paused. Tells whether the picture changed.
bool RunFrame(float seconds);
void SetPaused(bool paused);
bool IsPaused();
/// Raises `OnQuit`, destroys every node, ends background work and closes the preferences.
void Shutdown();

}  // namespace Engine
}  // namespace zumi
