/*
 * Runs the game in an SDL window, from opening the display to shutting down. `RunInWindow` builds
 * a `GameWindow`, hands its renderer to the engine, calls `start` and enters a loop that empties
 * SDL's event queue before it runs a frame. Events turn into `Input`, `Engine` and `Application`
 * calls, with pointer positions mapped to world points by the renderer. The engine steers the loop
 * in turn: while it is paused the thread sleeps until an event comes, otherwise its target frame
 * rate sets the pace. At the end the engine shuts down before the window closes, and SDL quits
 * last.
 */
#include "desktop/window.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include <SDL.h>

#include "desktop/phone/alert_dialog_view.h"
#include "platform/core/background.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/engine.h"
#include "platform/media/library_leaks.h"
#include "platform/media/renderer.h"
#include "platform/ui/input.h"

namespace zumi {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Leaves room for a title bar and a panel.
constexpr float kShareOfDesktop = 0.9f;
constexpr int kSmallestSide = 160;

// Keys that SDL reports as key presses but not as text; typed characters arrive through
// SDL_TEXTINPUT instead. Tab is not here because Shift changes its meaning, so `HandleKey` treats
// it by itself.
const std::map<SDL_Keycode, char32_t> kEditingKeys{{SDLK_BACKSPACE, Input::Key::kBackspace},
                                                   {SDLK_DELETE, Input::Key::kDelete},
                                                   {SDLK_RETURN, Input::Key::kEnter},
                                                   {SDLK_KP_ENTER, Input::Key::kEnter},
                                                   {SDLK_LEFT, Input::Key::kLeft},
                                                   {SDLK_RIGHT, Input::Key::kRight},
                                                   {SDLK_UP, Input::Key::kUp},
                                                   {SDLK_DOWN, Input::Key::kDown},
                                                   {SDLK_HOME, Input::Key::kHome},
                                                   {SDLK_END, Input::Key::kEnd}};

// Sets the hints before `SDL_Init`, which reads the video driver's name when it starts. A driver
// named in the environment is left alone and needs no DISPLAY: SDL_VIDEODRIVER=dummy gets as far
// as `SDL_Init` on a machine without a desktop.
void OpenDisplay() {
  const bool isChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  const bool hasDesktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // Left to itself, SDL settles for a driver that shows nothing.
  if (!isChosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  // Stops SDL from adding a mouse event to each touch, which would report a finger twice: here and
  // in `HandleFinger`.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that brings the window to the front also reaches the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if ((!isChosen && !hasDesktop) || SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error("Cannot open a window: there is no display. Start the game from a desktop session.");
  }
}

// Shrinks the screen to fit the desktop in its own proportions; the 1 in the minimum keeps it from
// being enlarged. A screen of 1080x1920 on a desktop of 1920x1080 has room for 1.6 of its width
// but 0.506 of its height, so the window becomes 547x972.
Vec2i SizeThatFitsDesktop(Vec2 screen) {
  // Stays as the assumed size if SDL cannot tell the bounds.
  SDL_Rect desktop{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const Vec2 room = Vec2(desktop.w, desktop.h) * kShareOfDesktop / screen;
  return glm::round(screen * std::min({room.x, room.y, 1.f}));
}

/// Shows the frames, and passes on what the player does.
class GameWindow : public Object {
 public:
  explicit GameWindow(const WindowOptions& options) : _icon(options.icon) {
    const IgnoreLibraryLeaks inDriver;
    OpenDisplay();
    const Vec2i size = SizeThatFitsDesktop(options.screen);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    _window.reset(SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags));
    if (!_window) throw std::runtime_error(fmt::format("Cannot open a window ({})", SDL_GetError()));
    SDL_SetWindowMinimumSize(_window.get(), kSmallestSide, kSmallestSide);
    _renderer = Renderer::ForWindow(_window.get());
    Engine::OnFirstPicture.Subscribe(*this, [this] { OnFirstPicture(); });
    // SDL can start with text input already on. Off agrees with an empty `_caret`, and
    // `FollowTextRequest` turns it on when a caret appears.
    SDL_StopTextInput();
  }

  Renderer& GetRenderer() { return *_renderer; }
  void SetTitle(const std::string& title) { SDL_SetWindowTitle(_window.get(), title.c_str()); }

  // Handles one event per turn and runs a frame only once the queue is empty, so a frame sees all
  // input that came before it. A quit request is noticed before the next event or frame.
  void RunUntilQuit() {
    _lastFrame = _nextFrame = SteadyClock::now();
    while (!Engine::IsQuitRequested()) {
      SDL_Event event;
      if (Engine::IsPaused()) {
        if (SDL_WaitEvent(&event)) Handle(event);
        // Without this the whole pause would count as the elapsed time of the next frame.
        _lastFrame = _nextFrame = SteadyClock::now();
      } else if (SDL_PollEvent(&event)) {
        Handle(event);
      } else {
        RunFrame();
      }
    }
  }

 private:
  void RunFrame() {
    const SteadyClock::time_point now = SteadyClock::now();
    // The exchange stores this frame's start and yields the previous one, so the engine gets the
    // seconds between the two.
    Engine::RunFrame(std::chrono::duration<float>(now - std::exchange(_lastFrame, now)).count());
    // Should a game show nothing for a while, the frames keep their pace all the same.
    if (_framesToFirstPicture > 0 && --_framesToFirstPicture == 0) ShowIcon(_icon);
    Engine::IsScreenKeptAwake() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    FollowTextRequest();

    // Until then nothing moves on screen, and a wait would only keep the first picture back.
    if (_framesToFirstPicture > 0) return;
    const auto period = std::chrono::nanoseconds(std::chrono::seconds(1)) / Engine::TargetFrameRate();
    // A late frame moves the schedule to the present and leaves no debt. At 60 frames a second the
    // period is about 16.7 ms; after a frame of 50 ms there is no sleep, and the following frames
    // do not rush to catch up.
    _nextFrame = std::max(_nextFrame + period, SteadyClock::now());
    std::this_thread::sleep_until(_nextFrame);
  }

  /// The icon takes a few milliseconds of this thread, which the first picture need not wait for.
  void OnFirstPicture() {
    // Setting the counter to 0 also keeps `RunFrame` from showing the icon a second time.
    if (std::exchange(_framesToFirstPicture, 0) > 0) ShowIcon(_icon);
  }

  void ShowIcon(const std::string& path) {
    const TexturePtr icon = Texture::Load(path);
    if (!icon) return;
    Background::Run(
        *this, [icon] { return icon->ReadPixels(); },
        [this](std::shared_ptr<const Pixels> pixels) {
          // The surface borrows the pixels, four bytes each in rows without gaps, so `pixels` must
          // outlive it. SDL copies the icon, which lets the surface be freed right after.
          SDL_Surface* surface =
              SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels->rgba.data()), pixels->size.x,
                                                 pixels->size.y, 32, pixels->size.x * 4, SDL_PIXELFORMAT_RGBA32);
          SDL_SetWindowIcon(_window.get(), surface);
          SDL_FreeSurface(surface);
        },
        [path](const std::string& problem) {
          Log::Warning("The window's icon {} cannot be shown: {}", path, problem);
        });
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        return Engine::Quit();
      case SDL_APP_LOWMEMORY:
        return Application::OnLowMemory().Raise();
      case SDL_WINDOWEVENT:
        return HandleWindow(event.window);
      case SDL_MOUSEMOTION:
        return Input::Move(WorldPoint(event.motion.x, event.motion.y));
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        return HandleButton(event.button);
      case SDL_MOUSEWHEEL:
        return Input::Scroll({event.wheel.preciseX, event.wheel.preciseY});
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        return HandleFinger(event.tfinger);
      case SDL_KEYDOWN:
        return HandleKey(event.key);
      case SDL_TEXTINPUT:
        return Input::Type(event.text.text);
      case SDL_TEXTEDITING:
        return Input::Compose(event.edit.text);
    }
  }

  void HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        return LetGo();
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        LetGo();
        // From here `RunUntilQuit` waits for events and runs no frames until one of the cases
        // below ends the pause.
        return Engine::SetPaused(true);
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        Engine::SetPaused(false);
        return Engine::InvalidateDisplay();
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        return Engine::InvalidateDisplay();
    }
  }

  void HandleButton(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    event.state == SDL_PRESSED ? Input::Press(WorldPoint(event.x, event.y)) : Input::Release();
  }

  /// Each finger takes the lowest number that is free, so a single finger is the same pointer as the mouse.
  void HandleFinger(const SDL_TouchFingerEvent& event) {
    // Trackpads report fingers too, but theirs are not points on the screen.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const Vec2 position = _renderer->WorldPoint({event.x, event.y});
    if (event.type == SDL_FINGERDOWN) {
      // With fingers 0 and 1 down, lifting 0 frees that number for the next finger while the other
      // stays 1.
      int number = 0;
      while (_fingers.contains(number)) ++number;
      _fingers[number] = event.fingerId;
      return Input::Press(position, number);
    }
    // A finger that `LetGo` has forgotten is not found, so its later moves and its release are
    // ignored.
    const auto finger = std::ranges::find_if(_fingers, [&](const auto& held) { return held.second == event.fingerId; });
    if (finger == _fingers.end()) return;
    if (event.type == SDL_FINGERMOTION) return Input::Move(position, finger->first);
    Input::Release(finger->first);
    _fingers.erase(finger);
  }

  void HandleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const bool isShifted = event.keysym.mod & KMOD_SHIFT;
    // While it composes, the keys belong to the input method.
    if (!Input::Composition().empty()) return;
    // A held Escape counts once, and an open dialog uses it up before the game sees it as Back.
    if (key == SDLK_ESCAPE && !event.repeat && !AlertDialogView::CancelIfShown()) Input::PressBack();
    if (key == SDLK_TAB) Input::PressKey(isShifted ? Input::Key::kBackTab : Input::Key::kTab);
    if (const auto editing = kEditingKeys.find(key); editing != kEditingKeys.end()) Input::PressKey(editing->second);

    // The scancode is the key's place on the board, so Ctrl+V also works in layouts where that key
    // types another letter.
    const bool isV = key == SDLK_v || event.keysym.scancode == SDL_SCANCODE_V;
    const bool pastes = (isV && (event.keysym.mod & KMOD_CTRL)) || (key == SDLK_INSERT && isShifted);
    if (pastes && Input::TextRequest()) {
      const std::unique_ptr<char, decltype(&SDL_free)> clipboard(SDL_GetClipboardText(), SDL_free);
      Input::Paste(clipboard.get());
    }
  }

  /// Keeps the input method next to the caret, and away while nothing is being edited.
  void FollowTextRequest() {
    const std::optional<Rect>& caret = Input::TextRequest();
    // Stores the new caret and goes on only if it differs from the last one, so SDL is not called
    // on every frame.
    if (std::exchange(_caret, caret) == caret) return;
    if (!caret) {
      // A composition left behind would make `HandleKey` go on swallowing keys.
      Input::Compose("");
      return SDL_StopTextInput();
    }
    // Inverts `WorldPoint`: `step` is the world distance of one window unit, with its sign. With
    // an origin of (-100, 50) and a step of (0.5, -0.5), the world point (0, 0) lies at (200, 100)
    // in the window. The size needs `abs` because a step may be negative.
    const Vec2 origin = WorldPoint(0, 0), step = WorldPoint(1, 1) - origin;
    const Vec2i topLeft = (caret->At({0, 1}) - origin) / step, size = glm::abs(caret->Size() / step);
    SDL_Rect place{topLeft.x, topLeft.y, size.x, size.y};
    SDL_SetTextInputRect(&place);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  }

  void LetGo() {
    _fingers.clear();
    Input::CancelPointers();
  }

  // Aims at the middle of the window unit: x = 0 in a width of 400 becomes 0.00125 of it. Mouse
  // positions and `SDL_GetWindowSize` share the same units, so a high-density display needs no
  // correction.
  Vec2 WorldPoint(int x, int y) const {
    Vec2i size{};
    SDL_GetWindowSize(_window.get(), &size.x, &size.y);
    return _renderer->WorldPoint((Vec2(x, y) + 0.5f) / Vec2(size));
  }

  // Declared before the renderer, so that it is destroyed after it.
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> _window{nullptr, SDL_DestroyWindow};
  std::unique_ptr<Renderer> _renderer;
  std::string _icon;
  /// Left before the first picture; at most a few, should a game show nothing for a while.
  int _framesToFirstPicture = 10;
  std::map<int, SDL_FingerID> _fingers;
  std::optional<Rect> _caret;
  SteadyClock::time_point _lastFrame;
  SteadyClock::time_point _nextFrame;
};

}  // namespace

int RunInWindow(const WindowOptions& options, const std::function<void()>& start) {
  // An optional, so that the window can be closed before `SDL_Quit` and not at the end of the
  // scope.
  std::optional<GameWindow> window;
  try {
    window.emplace(options);
  } catch (...) {
    SDL_Quit();
    throw;
  }
  int exitCode = EXIT_SUCCESS;
  try {
    Engine::SetDisplay(&window->GetRenderer());
    Texture::SetDecodeAhead(true);
    start();
    window->SetTitle(Application::ProductName());
    window->RunUntilQuit();
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    exitCode = EXIT_FAILURE;
  }
  // The engine was given a pointer to the window's renderer, so it has to finish while the window
  // still exists.
  Engine::Shutdown();
  window.reset();
  SDL_Quit();
  return exitCode;
}

}  // namespace zumi
