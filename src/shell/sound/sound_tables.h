#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/describe.h"
#include "platform/media/audio.h"

namespace zumi {

struct BackgroundMusicConfig {
  AudioClipPtr audioClip;
  float volume = 1;
  float pitch = 1;

  DESCRIBE_RECORD(BackgroundMusicConfig, (), audioClip, volume, pitch)
};

struct AudioConfig {
  std::string audioClipId;
  float volume = 1;
  float pitch = 1;

  DESCRIBE_RECORD(AudioConfig, (), audioClipId, volume, pitch)
};

/// One voice of a sound event: each time it plays one of its steps.
struct AudioStepConfigCollection {
  std::vector<AudioConfig> stepConfigs;

  DESCRIBE_RECORD(AudioStepConfigCollection, (), stepConfigs)
};

/// A sound event: voices that play together.
struct AudioSimultaneousConfigCollection {
  std::vector<AudioStepConfigCollection> simultaneousConfigs;

  DESCRIBE_RECORD(AudioSimultaneousConfigCollection, (), simultaneousConfigs)
};

/// By the name of the scene, and by the name of the event.
using Name_Audio = std::map<std::string, BackgroundMusicConfig>;
using Name_AudioEvent = std::map<std::string, AudioSimultaneousConfigCollection>;

/// Where the clips are that code and content play by name.
struct AudioClipPaths {
  struct AudioClipPath {
    std::string name;
    std::string path;

    DESCRIBE_RECORD(AudioClipPath, (), name, path)
  };

  std::vector<AudioClipPath> paths;
  std::vector<std::string> folders;  ///< Every clip in these goes by its file's name.

  DESCRIBE_RECORD(AudioClipPaths, (), paths, folders)
};

}  // namespace zumi
