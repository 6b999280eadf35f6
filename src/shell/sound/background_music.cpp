/*
 * Keeps one looping source and changes its tune as scenes load. The load event looks up the
 * scene's name in the table that AddAudio fills, so entries have to be added before their scene
 * loads. Lookups by scene and by clip name both end in PlayBackgroundMusicIfNeeded.
 */
#include "shell/sound/background_music.h"

#include "platform/media/audio_source.h"
#include "platform/scene/scenes.h"
#include "shell/settings/named_entries.h"
#include "shell/sound/sound_manager.h"

namespace zumi {

REGISTER_COMPONENT(BackgroundMusic)

void BackgroundMusic::OnCreate() {
  // A duplicate leaves before it adds a source or subscribes, so it does not react to scene loads.
  if (!BecomeSingleInstance(instance)) return;
  _audioSource = GetNode().AddComponent<AudioSource>();
  _audioSource->SetLoop(true);
  Scenes::OnSceneLoaded.Subscribe(this, [this](Ref<Scene> scene, LoadSceneMode) { LoadBackgroundMusic(*scene); });
}

void BackgroundMusic::AddAudio(const Name_Audio& audios) { AddNamedEntries(_bgMusics, audios, "scene music"); }

void BackgroundMusic::LoadBackgroundMusic(const Scene& scene) {
  const auto music = _bgMusics.find(scene.Name());
  if (music == _bgMusics.end()) return;
  PlayBackgroundMusicIfNeeded(music->second.audioClip, music->second.volume, music->second.pitch);
}

void BackgroundMusic::LoadBackgroundMusic(const std::string& clipName, float volume, float pitch) {
  if (const AudioClipPtr clip = SoundManager::instance->GetAudioClip(clipName)) {
    PlayBackgroundMusicIfNeeded(clip, volume, pitch);
  }
}

void BackgroundMusic::PlayBackgroundMusicIfNeeded(const AudioClipPtr& audioClip, float volume, float pitch) {
  // Only the clip is compared: asking for the running tune at volume 0.5 leaves it at its present
  // volume and pitch.
  if (audioClip == _audioSource->Clip()) return;
  _audioSource->SetClip(audioClip);
  _audioSource->SetVolume(volume);
  _audioSource->SetPitch(pitch);
  _audioSource->Play();
}

void BackgroundMusic::SetMute(bool mute) { _audioSource->SetMute(mute); }

}  // namespace zumi
