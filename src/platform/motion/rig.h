#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/core/event.h"
#include "platform/motion/clip_runner.h"

namespace zumi {

/// A cut-out puppet that plays named clips one after another. Each blends in from the last, and whatever it does not
/// move goes back to rest.
class Rig : public ClipRunner {
 public:
  /// With the clip's name, at the end of each pass.
  Event<const std::string&> OnCompleted;

  /// Plays a clip now, and forgets those that wait.
  Rig& Set(const std::string& name, bool loop = false);
  /// Plays a clip after those before it; a looping one gives way at the end of a pass.
  Rig& Queue(const std::string& name, bool loop = false);
  /// Calls back once, when the clip last set or queued has played through.
  Rig& Then(Ref<Object> owner, std::function<void()> callback);

  /// The clip that is playing, or that played last.
  const std::string& Current() const { return _current.name; }

 private:
  struct Entry {
    std::string name;
    bool loop = false;
    Ref<Object> owner;
    std::function<void()> onComplete;
  };

  void OnAssembled() override;
  void OnCreate() override;
  void OnClipEnded() override;
  const ClipPtr& ClipNamed(const std::string& name) const;
  void Begin(Entry entry);

  std::map<std::string, ClipPtr> _clips;
  std::string _start;  ///< Plays until something else is set.
  float _fade = 0.15f;
  Entry _current;
  std::deque<Entry> _queue;

  DESCRIBE(Rig, ClipRunner, _clips, _start, _fade)
};

}  // namespace zumi
