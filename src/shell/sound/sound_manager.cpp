/*
 * Turns clip names into paths and plays them on one audio source per channel. OnStart builds the
 * path table from the settings, then loads the clips in the background; a name asked for before
 * that is not found. PlayEvent picks a step for each voice through TakeStep, and like PlayDelayed
 * it ends in Play, which gets its source from SourceOf.
 */
#include "shell/sound/sound_manager.h"

#include "platform/core/background.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/media/audio_source.h"
#include "shell/settings/named_entries.h"
#include "shell/settings/settings_manager.h"
#include "shell/utils/loading.h"
#include "shell/utils/timers.h"
#include "storage/app_lifecycle_listener.h"

namespace zumi {

REGISTER_COMPONENT(SoundManager)

void SoundManager::OnCreate() {
  // Channel 0 has its source from the start, so Stop and IsPlaying with their default channel find
  // one before any sound has played.
  if (BecomeSingleInstance(instance)) SourceOf(0);
}

void SoundManager::OnStart() {
  const AudioClipPaths& clips = SettingsManager::instance->ExtraSettings().audiolClipPaths;
  // Listed paths go in before the folders. The first entry for a name stays, so a listed path wins
  // over a file of the same name in a folder.
  for (const auto& [name, path] : clips.paths) AddNamedEntries(_audioClipsPaths, {{name, path}}, "sound clip");
  for (const std::string& folder : clips.folders) {
    for (const std::string& path : Resources::List(folder, ".ogg")) {
      // The name is what follows the last slash. Without a slash, rfind gives npos, and adding 1
      // wraps to 0, which keeps the whole path.
      AddNamedEntries(_audioClipsPaths, {{path.substr(path.rfind('/') + 1), path}}, "sound clip");
    }
  }
  // The lambda holds its own copy of the table, so the background work does not read the member
  // while the game uses it.
  const auto loadAll = [paths = _audioClipsPaths] {
    std::vector<AudioClipPtr> loaded;
    for (const auto& [name, path] : paths) loaded.push_back(AudioClip::Load(path));
    return loaded;
  };
  Background::Run(
      this, loadAll, [this](std::vector<AudioClipPtr> loaded) { _clipsAtHand = std::move(loaded); },
      [](const std::string& problem) { Log::Error("The sounds could not be loaded ahead: {}", problem); });
}

void SoundManager::AddAudioEvents(const Name_AudioEvent& audioEvents) {
  AddNamedEntries(_soundsEvents, audioEvents, "sound event");
}

AudioClipPtr SoundManager::GetAudioClip(const std::string& clipName, bool logErrorIfNotFound) const {
  const auto found = _audioClipsPaths.find(clipName);
  if (found != _audioClipsPaths.end()) return Utils::LoadFromResources<AudioClip>(found->second);
  if (logErrorIfNotFound) Log::Error("No AudioClip path found for clipName[{}]", clipName);
  return nullptr;
}

float SoundManager::GetSoundLength(const std::string& clipName) const {
  const AudioClipPtr clip = GetAudioClip(clipName);
  return clip ? clip->Length() : 0;
}

AudioSource& SoundManager::SourceOf(int channel) {
  // The index operator adds an empty entry for a new channel, and it is filled at once. IsPlaying
  // and SetMute rely on this, as they use the sources without a null test.
  Ref<AudioSource>& source = _audioSources[channel];
  if (!source) {
    source = GetNode().AddComponent<AudioSource>();
    source->SetPlayOnCreate(false);
  }
  return *source;
}

void SoundManager::Play(const std::string& clipName, float volume, float pitch, int channel, bool loop) {
  const AudioClipPtr clip = GetAudioClip(clipName);
  if (!clip) return;

  AudioSource& source = SourceOf(channel);
  source.SetVolume(volume);
  source.SetPitch(pitch);
  source.SetLoop(loop);
  if (loop) {
    source.SetClip(clip);
    source.Play();
  } else {
    source.PlayOneShot(clip, volume);
  }
}

void SoundManager::PlayDelayed(std::string clipName, float delay, float volume, float pitch, int channel, bool loop) {
  // The arguments are captured by value because the timer fires after this call has returned. The
  // clip is looked up only then, so an unknown name is logged after the delay.
  Utils::SetTimer(this, delay, [=, this] { Play(clipName, volume, pitch, channel, loop); });
}

std::vector<AudioConfig> SoundManager::PlayEvent(const std::string& eventName, int channel, float overrideVolume,
                                                 float overridePitch, bool randomSteps) {
  const auto event = _soundsEvents.find(eventName);
  if (event == _soundsEvents.end()) {
    Log::Error("The eventName [{}] was not found!", eventName);
    return {};
  }

  std::vector<AudioConfig> played;
  const auto& voices = event->second.simultaneousConfigs;
  for (std::size_t i = 0; i < voices.size(); ++i) {
    const std::vector<AudioConfig>& steps = voices[i].stepConfigs;
    // A voice without steps has to be skipped here, since TakeStep divides by the number of steps.
    if (steps.empty()) {
      Log::Error("configs list is empty for eventName [{}]", eventName);
      continue;
    }
    // The key holds the voice's index, so voices advance separately: voice 1 of the event "pop"
    // counts under "pop_1".
    const AudioConfig& step = steps[TakeStep(fmt::format("{}_{}", eventName, i), std::ssize(steps), randomSteps)];
    Play(step.audioClipId, overrideVolume > 0 ? overrideVolume : step.volume,
         overridePitch > 0 ? overridePitch : step.pitch, channel);
    played.push_back(step);
  }
  return played;
}

int SoundManager::TakeStep(const std::string& voiceKey, int stepCount, bool randomSteps) {
  const auto [entry, isNew] = _soundEventIndexes.try_emplace(voiceKey);
  // A voice starts at a random step the first time, and later plays the one stored by the call
  // before.
  const int step = isNew ? Random::Range(0, stepCount) : entry->second;
  // A stride from 1 to stepCount - 1 always leads to another step. With 4 steps, a stride of 2
  // from step 3 stores (3 + 2) % 4 = 1. Two steps simply alternate.
  const int stride = randomSteps && stepCount > 2 ? Random::Range(1, stepCount) : 1;
  entry->second = (step + stride) % stepCount;
  return step;
}

void SoundManager::Stop(int channel) {
  if (AppLifecycleListener::IsApplicationQuitting()) return;
  // Tested before SourceOf, which would add a source for an unknown channel instead of reporting
  // it.
  if (!_audioSources.contains(channel)) return Log::Error("The channel [{}] does not exist!", channel);
  SourceOf(channel).Stop();
}

bool SoundManager::IsPlaying(int channel) const {
  if (AppLifecycleListener::IsApplicationQuitting()) return false;
  return _audioSources.contains(channel) && _audioSources.at(channel)->IsPlaying();
}

void SoundManager::SetMute(bool mute, const std::vector<int>& excludeChannels) {
  for (const auto& [channel, source] : _audioSources) {
    // An excluded channel keeps the mute state it has; it is not unmuted.
    if (std::count(excludeChannels.begin(), excludeChannels.end(), channel) == 0) source->SetMute(mute);
  }
}

}  // namespace zumi
