/*
 * Runs the app without a window, one fixed slice of game time per call to Frame. The input methods
 * hand their input to the engine and then run a frame, so the game has had a chance to react when
 * they return. Listeners set up in the constructor collect log lines, sounds, opened links and
 * saved files into one record, which the Take methods hand over and empty under a shared mutex.
 * Once Quit has run, Frame does nothing and returns false.
 */
#include "driver/driver.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

#include "desktop/simulated_phone.h"
#include "platform/core/background.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/media/audio.h"
#include "platform/media/texture.h"
#include "platform/scene/scenes.h"
#include "platform/ui/selectable.h"

namespace zumi {
namespace {

// Counts only the processor time of the calling thread, so sleep and the work of other threads are
// left out. 2 s and 500,000 ns give 2000.5.
double ThreadMilliseconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

}  // namespace

Driver::Driver(const Options& options) : _app(options, Program::Driver) {
  Audio::Open(Audio::Output::Loopback);
  if (!options.audio.empty() && !Audio::RecordTo(options.audio)) {
    // The destructor does not run when the constructor throws, so the engine has to be shut down
    // here.
    Engine::Shutdown();
    throw std::runtime_error(fmt::format("--audio: [{}] cannot be written", options.audio.string()));
  }
  if (options.seed) Random::Seed(*options.seed);
  // Game time starts at the real time, and from then on Frame advances it in fixed steps.
  Clock::Set(Clock::UnixMilliseconds());

  Log::SetListener([this](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) Note(&Happenings::errors, std::string(line));
    if (level == Log::Level::Fault) Note(&Happenings::faults, std::string(line));
    if (level == Log::Level::Warning) Note(&Happenings::warnings, std::string(line));
  });
  Audio::OnClipStarted.Subscribe(this, [this](const std::string& name) { Note(&Happenings::sounds, name); });
  Phone().OnOpened().Subscribe(this, [this](const std::string& what) { Note(&Happenings::opened, what); });
  Phone().OnSaved().Subscribe(this, [this](const std::string& file) { Note(&Happenings::saved, file); });
  // Starts last, so that what happens during the start is already recorded.
  _app.Start();
}

Driver::~Driver() {
  // Quits while the listener is still in place, so that messages from the shutdown are noted. The
  // listener holds a pointer to this object and must be gone before the members are.
  Quit();
  Log::SetListener(nullptr);
}

bool Driver::Frame() {
  if (_hasQuit) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(kFrameSeconds);
  Clock::Advance(kFrameSeconds);
  const double before = ThreadMilliseconds();
  const bool hasChanged = Engine::RunFrame(kFrameSeconds);
  // Frames run while paused are left out, as they would pull the figures of TakeFrameTimes down.
  if (!Engine::IsPaused()) _frameMilliseconds.push_back(ThreadMilliseconds() - before);

  if (Engine::IsQuitRequested()) Quit();
  // Game time can run faster than real time, but background work cannot. While such work is
  // pending, the frame lasts up to its real length of about 16.7 ms; otherwise it returns at once.
  while (!_hasQuit && PendingWork::AnyRunning() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return hasChanged;
}

void Driver::Step(double seconds) {
  // Part of a frame counts as a whole one: 0.41 s is 24.6 frames and runs 25. The small amount
  // taken off keeps a rounding error from adding a frame, so 0.4 s stays at 24. Zero seconds run
  // none.
  for (long frames = std::lround(std::ceil(seconds / kFrameSeconds - 1e-3)); frames > 0 && !_hasQuit; --frames) Frame();
}

void Driver::Down(Vec2 point) {
  Input::Press(point);
  Frame();
}

void Driver::Move(Vec2 point) {
  Input::Move(point);
  Frame();
}

void Driver::Up() {
  Input::Release();
  Frame();
}

void Driver::Back() {
  Input::PressBack();
  Frame();
}

void Driver::Type(const std::string& text) {
  Input::Type(text);
  Frame();
}

void Driver::Paste(const std::string& text) {
  Input::Paste(text);
  Frame();
}

void Driver::Pause() {
  Engine::SetPaused(true);
  Frame();
}

void Driver::Resume() {
  Engine::SetPaused(false);
  Frame();
}

void Driver::OpenLink(const std::string& url) {
  Phone().OpenAppByLink(url);
  Frame();
}

void Driver::Shot(const std::filesystem::path& file) {
  const std::string png = Engine::CaptureScreen()->EncodePng();
  // The flush brings out a failed write here, while the stream's state can still be tested.
  if (!(std::ofstream(file, std::ios::binary) << png << std::flush)) {
    throw std::runtime_error(fmt::format("[{}] cannot be written", file.string()));
  }
}

void Driver::Quit() {
  // The flag is set before the shutdown, so repeated calls shut the engine down only once.
  if (!std::exchange(_hasQuit, true)) Engine::Shutdown();
}

bool Driver::IsTouchable(const Node& node) {
  const Ref<Selectable> control = node.GetComponent<Selectable>();
  // A node without a Selectable counts as interactable, but a press at its centre must still reach
  // it.
  return (!control || control->IsInteractable()) && Pointer::Reaches(node.WorldBounds().Center(), node);
}

std::vector<std::string> Driver::SceneNames() {
  std::vector<std::string> names;
  for (const Ref<Scene>& scene : Scenes::Loaded()) {
    if (!scene->Name().empty()) names.push_back(scene->Name());
  }
  return names;
}

void Driver::Note(std::vector<std::string> Happenings::*list, std::string text) {
  std::lock_guard lock(_mutex);
  (_happenings.*list).push_back(std::move(text));
}

Driver::Happenings Driver::TakeHappenings() {
  std::lock_guard lock(_mutex);
  return std::exchange(_happenings, {});
}

std::vector<std::string> Driver::Take(std::vector<std::string> Happenings::*list) {
  std::lock_guard lock(_mutex);
  return std::exchange(_happenings.*list, {});
}

Driver::FrameTimes Driver::TakeFrameTimes() {
  std::vector<double> times = std::exchange(_frameMilliseconds, {});
  // Without frames there is nothing to index, and the times are all 0.
  if (times.empty()) return {};
  std::sort(times.begin(), times.end());
  // Of 200 sorted times these are numbers 100 and 198, counted from 0, and the last. A single
  // frame gives the same value three times.
  return {times[times.size() / 2], times[times.size() * 99 / 100], times.back()};
}

}  // namespace zumi
