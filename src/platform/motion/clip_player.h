#pragma once

#include "platform/core/event.h"
#include "platform/motion/clip_runner.h"

namespace zumi {

/// Plays one clip when asked, from wherever its nodes are by then.
class ClipPlayer : public ClipRunner {
 public:
  /// At the end of each pass.
  Event<> OnFinished;

  const ClipPtr& GetClip() const { return _clip; }
  void SetClip(ClipPtr clip) { _clip = std::move(clip); }
  /// In seconds, at a speed of 1.
  float Length() const { return _clip ? _clip->length : 0; }

  void Play();
  /// Leaves the nodes as they are.
  void Stop() { Halt(); }

 private:
  void OnAssembled() override;
  void OnEnable() override;
  void OnClipEnded() override { OnFinished.Raise(); }

  ClipPtr _clip;
  bool _playOnEnable = false;

  DESCRIBE(ClipPlayer, ClipRunner, _clip, _playOnEnable, Play, Stop)
};

}  // namespace zumi
