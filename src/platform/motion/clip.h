#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/codec.h"
#include "platform/media/sprite.h"
#include "platform/motion/ease.h"
#include "platform/motion/node_property.h"

namespace zumi {

struct Clip;
using ClipPtr = std::shared_ptr<const Clip>;

/// Keyframes and events for a tree of nodes. docs/motion.md shows the format.
struct Clip {
  struct Key {
    float time = 0;
    Ease ease = Ease::Linear;  ///< Of the way to this key.
    NodeProperty::Value value{0};
    SpritePtr sprite;
  };

  struct Track {
    enum class Mode { Absolute, AddedToRest, TimesRest, Sprite, FittedSprite };

    Data path;
    NodeProperty::Kind property = NodeProperty::Kind::None;
    Mode mode = Mode::Absolute;
    std::vector<Key> keys;  ///< At least one, by time.
  };

  struct Cue {
    float time = 0;
    Data call;  ///< "Method", "Method(argument)" or "@Path:Method".
  };

  /// The resource "<path>.clip.yaml", or null when there is none. Both throw `ContentError` for a mistake in it.
  static ClipPtr Load(const std::string& path);
  static ClipPtr FromData(const Data& data);

  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<Cue> events;  ///< By time.
};

/// Content gives a clip's path, or writes a short clip out in place.
template <>
struct Codec<ClipPtr> {
  static void Read(ClipPtr& clip, const Data& data, const Reader& reader);
};

namespace Clips {

/// For the frame loop: moves every playing clip on.
void Advance();

}  // namespace Clips
}  // namespace zumi
