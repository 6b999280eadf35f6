#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/core/ref.h"

namespace zumi {

class Node;

/// The app with no window, run frame by frame in game time. Points are in world units.
class Driver : public Object {
 public:
  static constexpr float kFrameSeconds = 1.f / 60;

  /// What has happened since it was last taken.
  struct Happenings {
    std::vector<std::string> errors, faults, sounds, opened, saved, warnings;
  };

  /// Processor time of the main thread for each frame, in milliseconds.
  struct FrameTimes {
    double p50 = 0, p99 = 0, max = 0;
  };

  explicit Driver(const Options& options);
  ~Driver() override;

  SimulatedPhone& Phone() { return _app.Phone(); }

  /// While background work is pending, a frame waits up to its real length for that work. Tells whether the picture
  /// changed.
  bool Frame();
  void Step(double seconds);

  // The input, then one frame.
  void Down(Vec2 point);
  void Move(Vec2 point);
  void Up();
  void Back();
  void Type(const std::string& text);
  /// As Ctrl+V does, with `text` in the clipboard.
  void Paste(const std::string& text);
  void Pause();
  void Resume();
  void OpenLink(const std::string& url);

  /// Draws the screen into a PNG file. Throws when it cannot.
  void Shot(const std::filesystem::path& file);
  /// Ends the run as a player would. Nothing but `Take` may follow.
  void Quit();
  bool HasQuit() const { return _hasQuit; }

  /// Whether a press at the node's centre reaches it, and it is interactable.
  static bool IsTouchable(const Node& node);
  static std::vector<std::string> SceneNames();

  Happenings TakeHappenings();
  /// One of the lists alone, as in `Take(&Happenings::sounds)`.
  std::vector<std::string> Take(std::vector<std::string> Happenings::*list);
  FrameTimes TakeFrameTimes();

 private:
  void Note(std::vector<std::string> Happenings::*list, std::string text);

  App _app;
  bool _hasQuit = false;
  std::vector<double> _frameMilliseconds;
  std::mutex _mutex;
  Happenings _happenings;
};

}  // namespace zumi
