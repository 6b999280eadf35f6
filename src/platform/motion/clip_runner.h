#pragma once

#include "platform/motion/clip.h"
#include "platform/scene/component.h"

namespace zumi {

/// What the components that play clips share: one clip at a time on this node's tree, moving while the component is
/// active and enabled.
class ClipRunner : public Component {
 public:
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  bool IsPlaying() const { return _playing != nullptr; }

 protected:
  struct Manner {
    bool loop = false;
    float speed = 1;
    float fade = 0;            ///< Seconds over which the present pose blends into the clip's.
    bool restsOthers = false;  ///< What earlier clips changed and this one does not goes back to rest.
  };

  /// Shows the clip's first pose at once. Throws `ContentError` when it names a node or a method that is not there.
  void Run(ClipPtr clip, const Manner& manner);
  void Halt();
  /// The next clip takes the pose it finds as the rest pose.
  void ForgetRestPose();
  /// Throws as `Run` would for a missing node.
  void CheckFits(const Clip& clip) const;

  /// At the end of each pass, after its events.
  virtual void OnClipEnded() {}

 private:
  friend void Clips::Advance();

  /// A property that some clip has changed, with its track in the present one.
  struct Channel {
    NodeProperty property;
    NodeProperty::Value rest, start;
    SpritePtr restSprite;
    const Clip::Track* track = nullptr;
  };

  Channel& ChannelOf(const Clip::Track& track);
  void Advance(float seconds);
  void Pose();
  void PoseSprite(const Channel& channel) const;
  NodeProperty::Value Sample(const Channel& channel) const;

  float _speed = 1;
  ClipPtr _playing;
  Manner _manner;
  std::vector<Channel> _channels;
  std::vector<BoundMethod> _calls;
  std::size_t _nextCall = 0;
  float _time = 0;
  float _timeSinceRun = 0;
  int _run = 0;  ///< Tells a step that one of its callbacks has changed the clip.
  bool _isListed = false;

  DESCRIBE(ClipRunner, Component, _speed)
};

}  // namespace zumi
