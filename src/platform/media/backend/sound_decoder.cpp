/*
 * Lets libsndfile read a sound from memory, through callbacks that move a position along the
 * bytes, and gives it out as stereo floats. The constructor does not report failure: for a file,
 * Problem has to be asked before Read or Seek, which rely on an open file of one or two channels.
 */
#include "platform/media/backend/sound_decoder.h"

#include <algorithm>
#include <cstdio>

#include "platform/media/library_leaks.h"

namespace zumi {
namespace {

/// Keeps the dozens of other formats that the library can parse away from downloaded bytes.
bool LooksLikeOggOrMp3(std::string_view bytes) {
  // An MP3 frame starts with eleven set bits: a byte of FF, then one whose top three bits are set,
  // such as FB.
  const bool startsWithMp3Frame = bytes.size() > 1 && bytes[0] == '\xFF' && (bytes[1] & 0xE0) == 0xE0;
  return bytes.starts_with("OggS") || bytes.starts_with("ID3") || startsWithMp3Frame;
}

}  // namespace

SoundDecoder::SoundDecoder(std::string_view bytes, int rawSampleRate) : _bytes(bytes) {
  static SF_VIRTUAL_IO memory = {
      .get_filelen = [](void* self) -> sf_count_t { return static_cast<SoundDecoder*>(self)->_bytes.size(); },
      .seek =
          [](sf_count_t offset, int whence, void* self) {
            SoundDecoder& decoder = *static_cast<SoundDecoder*>(self);
            const sf_count_t size = decoder._bytes.size();
            const sf_count_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? decoder._position : size;
            // Keeping the position within the bytes also keeps the copy in the read callback from
            // throwing; at the end it copies nothing.
            return decoder._position = std::clamp<sf_count_t>(from + offset, 0, size);
          },
      .read =
          [](void* into, sf_count_t count, void* self) {
            SoundDecoder& decoder = *static_cast<SoundDecoder*>(self);
            const sf_count_t copied = decoder._bytes.copy(static_cast<char*>(into), count, decoder._position);
            decoder._position += copied;
            return copied;
          },
      .write = nullptr,
      .tell = [](void* self) { return static_cast<SoundDecoder*>(self)->_position; }};
  const IgnoreLibraryLeaks onDamagedOggHeader;
  // Raw samples have no header, so libsndfile must be told their layout. For a file the info stays
  // zero and is filled in on opening.
  if (rawSampleRate) _info = {.samplerate = rawSampleRate, .channels = 2, .format = SF_FORMAT_RAW | SF_FORMAT_PCM_16};
  if (rawSampleRate || LooksLikeOggOrMp3(bytes)) _file = sf_open_virtual(&memory, SFM_READ, &_info, this);
}

SoundDecoder::~SoundDecoder() {
  if (_file) sf_close(_file);
}

std::string_view SoundDecoder::Problem() const {
  if (!LooksLikeOggOrMp3(_bytes)) return "not an Ogg or MP3 sound";
  if (!_file || _info.frames <= 0 || _info.frames == SF_COUNT_MAX) return "the sound is damaged";
  return _info.channels > 2 ? "the sound has more than two channels" : "";
}

std::span<float> SoundDecoder::Read(std::span<float> samples) {
  float* data = samples.data();
  const sf_count_t frames = std::max<sf_count_t>(0, sf_readf_float(_file, data, samples.size() / 2));
  if (_info.channels == 1) {
    // Mono fills only the front of the buffer and is spread out from the back, so that no sample
    // is overwritten before it is read: a, b becomes first a, b, b, b and then a, a, b, b.
    for (sf_count_t i = frames - 1; i >= 0; --i) data[2 * i] = data[2 * i + 1] = data[i];
  }
  return samples.first(frames * 2);
}

void SoundDecoder::Seek(float seconds) { sf_seek(_file, seconds * _info.samplerate, SEEK_SET); }

}  // namespace zumi
