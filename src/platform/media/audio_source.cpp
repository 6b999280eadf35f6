/*
 * Turns the component's settings into voices: one replaceable voice for its own clip and a list
 * for overlapping one-shots. The volume, pitch, mute and loop setters store their value and pass
 * it on to the voices under way. Stopping destroys the voices, which ends their sound.
 */
#include "platform/media/audio_source.h"

namespace zumi {

REGISTER_COMPONENT(AudioSource)

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip != _clip) _voice.reset();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  _volume = volume;
  ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
  _pitch = pitch;
  ApplySettings();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  ApplySettings();
}

void AudioSource::Play() {
  if (_clip && IsActiveAndEnabled()) _voice = Voice::Start(_clip, VoiceSettings(1, _loop));
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip || !IsActiveAndEnabled()) return;
  // Finished one-shots are cleared out here, when the next one begins, so the list does not keep
  // growing.
  std::erase_if(_oneShots, [](const OneShot& shot) { return !shot.voice->IsPlaying(); });
  _oneShots.push_back({Voice::Start(clip, VoiceSettings(volumeScale, false)), volumeScale});
}

void AudioSource::Stop() {
  _voice.reset();
  _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
  return (_voice && _voice->IsPlaying()) ||
         std::ranges::any_of(_oneShots, [](const OneShot& shot) { return shot.voice->IsPlaying(); });
}

void AudioSource::OnEnable() {
  if (_playOnCreate) Play();
}

Voice::Settings AudioSource::VoiceSettings(float volumeScale, bool loop) const {
  // Muting sets the volume to 0 and leaves the voice running, so unmuting does not start the sound
  // again.
  return {_mute ? 0 : _volume * volumeScale, _pitch, loop};
}

void AudioSource::ApplySettings() {
  if (_voice) _voice->Change(VoiceSettings(1, _loop));
  for (const OneShot& shot : _oneShots) shot.voice->Change(VoiceSettings(shot.volumeScale, false));
}

}  // namespace zumi
