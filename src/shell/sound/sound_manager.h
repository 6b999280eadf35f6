#pragma once

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "shell/sound/sound_tables.h"

namespace zumi {

class AudioSource;

/// Plays sounds by name on numbered channels, which can be stopped and muted one by one.
class SoundManager : public Component {
 public:
  /// For the sounds that stay audible while the catalogue mutes the game.
  static constexpr int kCatalogueChannel = std::numeric_limits<int>::max();

  static inline Ref<SoundManager> instance;

  /// Sounds on one channel overlap, and share the volume and pitch of the latest; a loop replaces the channel's loop.
  void Play(const std::string& clipName, float volume = 1, float pitch = 1, int channel = 0, bool loop = false);
  void PlayDelayed(std::string clipName, float delay, float volume = 1, float pitch = 1, int channel = 0,
                   bool loop = false);
  /// Plays the next step of each of the event's voices, and gives those steps. An override counts when it is above 0.
  std::vector<AudioConfig> PlayEvent(const std::string& eventName, int channel = 0, float overrideVolume = 0,
                                     float overridePitch = 0, bool randomSteps = false);

  void Stop(int channel = 0);
  bool IsPlaying(int channel = 0) const;
  /// Affects only the channels that have played by now.
  void SetMute(bool mute, const std::vector<int>& excludeChannels = {});

  AudioClipPtr GetAudioClip(const std::string& clipName, bool logErrorIfNotFound = true) const;
  float GetSoundLength(const std::string& clipName) const;
  void AddAudioEvents(const Name_AudioEvent& audioEvents);
  const std::map<int, Ref<AudioSource>>& AudioSources() const { return _audioSources; }

 private:
  void OnCreate() override;
  void OnStart() override;

  AudioSource& SourceOf(int channel);
  /// Gives the step that a voice plays now, and moves the voice on.
  int TakeStep(const std::string& voiceKey, int stepCount, bool randomSteps);

  std::map<int, Ref<AudioSource>> _audioSources;
  std::map<std::string, std::string> _audioClipsPaths;
  /// Kept loaded, compressed as they are, so that no frame waits for a file when a sound starts.
  std::vector<AudioClipPtr> _clipsAtHand;
  Name_AudioEvent _soundsEvents;
  std::map<std::string, int> _soundEventIndexes;

  DESCRIBE(SoundManager, Component)
};

}  // namespace zumi
