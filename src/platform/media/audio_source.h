#pragma once

#include <memory>
#include <vector>

#include "platform/media/audio.h"
#include "platform/scene/component.h"

namespace zumi {

/// Plays one clip of its own and any number of overlapping one-shots, for as long as it is active and enabled.
class AudioSource : public Component {
 public:
  const AudioClipPtr& Clip() const { return _clip; }
  /// Another clip stops the one that was playing.
  void SetClip(AudioClipPtr clip);

  /// Volume, pitch and muting apply at once, also to one-shots under way.
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool IsMuted() const { return _mute; }
  void SetMute(bool mute);
  bool IsLooping() const { return _loop; }
  void SetLoop(bool loop);
  /// Whether the clip starts by itself when the source is created or enabled again.
  void SetPlayOnCreate(bool plays) { _playOnCreate = plays; }

  /// Starts its own clip from the beginning.
  void Play();
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  /// Both cover the one-shots too.
  void Stop();
  bool IsPlaying() const;

 private:
  struct OneShot {
    std::unique_ptr<Voice> voice;
    float volumeScale;
  };

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  Voice::Settings VoiceSettings(float volumeScale, bool loop) const;
  void ApplySettings();

  AudioClipPtr _clip;
  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  bool _mute = false;
  bool _playOnCreate = true;

  std::unique_ptr<Voice> _voice;
  std::vector<OneShot> _oneShots;

  DESCRIBE(AudioSource, Component, _clip, _volume, _pitch, _loop, _mute, _playOnCreate, Play, Stop)
};

}  // namespace zumi
