#pragma once

#include <string>

#include "platform/scene/component.h"
#include "shell/sound/sound_tables.h"

namespace zumi {

class AudioSource;
class Scene;

/// Plays each scene's music from the moment it has loaded. A scene with the same tune, or none, lets the music run on.
class BackgroundMusic : public Component {
 public:
  static inline Ref<BackgroundMusic> instance;

  void AddAudio(const Name_Audio& audios);
  void LoadBackgroundMusic(const Scene& scene);
  void LoadBackgroundMusic(const std::string& clipName, float volume = 1, float pitch = 1);
  void PlayBackgroundMusicIfNeeded(const AudioClipPtr& audioClip, float volume, float pitch);
  void SetMute(bool mute);

 private:
  void OnCreate() override;

  Ref<AudioSource> _audioSource;
  Name_Audio _bgMusics;

  DESCRIBE(BackgroundMusic, Component)
};

}  // namespace zumi
