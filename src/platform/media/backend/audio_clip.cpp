/*
 * Makes clips from shipped files, compressed bytes or raw samples. Each new clip owns its bytes,
 * and a `SoundDecoder` over them supplies the length and, for compressed ones, the verdict on
 * whether they can be decoded.
 */
#include <mutex>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/media/audio.h"
#include "platform/media/backend/sound_decoder.h"
#include "platform/media/shared_cache.h"

namespace zumi {

AudioClipPtr AudioClip::Load(const std::string& path) {
  static SharedCache<const AudioClip> cache;
  static std::mutex mutex;
  // Held while the file is read and checked too, so a second thread waits until the first has
  // finished with the cache.
  std::lock_guard lock(mutex);
  return cache.Get(path, [&]() -> AudioClipPtr {
    const std::optional<std::filesystem::path> file = Resources::Find(path, ".ogg");
    if (!file) return nullptr;
    std::string problem;
    AudioClipPtr clip = FromBytes(Files::Read(*file).value, file->stem().string(), &problem);
    if (!clip) Log::Error("{}: {}", file->string(), problem);
    return clip;
  });
}

AudioClipPtr AudioClip::FromBytes(std::string bytes, std::string name, std::string* problem) {
  auto clip = std::make_shared<AudioClip>();
  clip->_name = std::move(name);
  clip->_bytes = std::move(bytes);
  // The decoder is given the clip's own bytes, since `bytes` has been moved from by now.
  const SoundDecoder decoder(clip->_bytes);
  if (!decoder.Problem().empty()) {
    if (problem) *problem = decoder.Problem();
    return nullptr;
  }
  clip->_length = decoder.Seconds();
  return clip;
}

AudioClipPtr AudioClip::FromSamples(std::string samples, int sampleRate, std::string name) {
  if (samples.empty()) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->_name = std::move(name);
  clip->_bytes = std::move(samples);
  clip->_rawSampleRate = sampleRate;
  clip->_length = SoundDecoder(clip->_bytes, sampleRate).Seconds();
  return clip;
}

}  // namespace zumi
