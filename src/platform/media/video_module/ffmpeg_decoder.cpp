/*
 * Decodes a video held in memory into RGBA pictures and 16-bit stereo sound by way of FFmpeg. The
 * library pulls bytes through ReadBytes and SeekBytes, a Track turns the packets of one stream
 * into frames, and ToPixels or Resample converts those. Sound and pictures share a single read
 * position in the file, so ReadSound reads on from wherever that stands and rewinds afterwards; it
 * belongs before the first ReadFrame. Inside, failures travel as exceptions, which ZumiOpenVideo
 * turns into null and a message.
 */
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/media/backend/video_decoder.h"

namespace zumi {
namespace {

// Downloaded bytes meet only these few of the library's parsers.
constexpr char kFormats[] = "mov,mp4,matroska,webm";
constexpr char kCodecs[] = "h264,hevc,vp8,vp9,mpeg4,aac,mp3float,opus,vorbis";

// Comes to 9,437,184 pixels: 3840x2160 has 8,294,400 and passes, while 4096x4096 has 16,777,216
// and is refused.
constexpr std::int64_t kMostSourcePixels = 4096 * 2304;
// The player uses one stream of pictures and one of sound; a file may also carry a second sound or subtitles.
constexpr unsigned kMostStreams = 4;
constexpr int kLongestShownSide = 1280;
// Two channels of 16 bits each.
constexpr int kBytesPerSample = 4;
constexpr std::size_t kMostSoundBytes = std::size_t{10} * 60 * VideoDecoder::kSampleRate * kBytesPerSample;
constexpr int kReadBufferSize = 32 << 10;

// FFmpeg's free functions take the address of a pointer and set it to null, so they get the
// address of this local copy. unique_ptr does not call its deleter for null.
template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* object) const {
    Free(&object);
  }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, Deleter<Free>>;

// The library may have replaced the buffer it was given, so the one the reader holds now is freed,
// and before the reader itself.
void FreeReader(AVIOContext** reader) {
  av_freep(&(*reader)->buffer);
  avio_context_free(reader);
}

void FreeScaler(SwsContext** scaler) { sws_freeContext(*scaler); }

// FFmpeg reports errors as negative numbers. Other results are passed on, so that a call giving a
// stream index can be wrapped directly.
int Check(int result) {
  if (result >= 0) return result;
  char reason[AV_ERROR_MAX_STRING_SIZE];
  throw std::runtime_error(av_make_error_string(reason, sizeof reason, result));
}

/// The decoded frames of one stream of a file.
class Track {
 public:
  Track(AVFormatContext& file, int index) : _file(file), _stream(*file.streams[index]) {
    const AVCodec* codec = avcodec_find_decoder(_stream.codecpar->codec_id);
    if (!codec) Check(AVERROR_DECODER_NOT_FOUND);
    _codec.reset(avcodec_alloc_context3(codec));
    Check(avcodec_parameters_to_context(_codec.get(), _stream.codecpar));
    // The codec context frees this string along with itself, hence the copy.
    _codec->codec_whitelist = av_strdup(kCodecs);
    _codec->max_pixels = kMostSourcePixels;
    _codec->pkt_timebase = _stream.time_base;
    Check(avcodec_open2(_codec.get(), codec, nullptr));
  }

  /// Null at the end. Damaged packets are skipped.
  const AVFrame* Next() {
    while (true) {
      const int result = avcodec_receive_frame(_codec.get(), _frame.get());
      if (result == 0) return _frame.get();
      if (result == AVERROR_EOF || _isDraining) return nullptr;
      _isDraining = av_read_frame(&_file, _packet.get()) < 0;
      if (_isDraining || _packet->stream_index == _stream.index) {
        avcodec_send_packet(_codec.get(), _isDraining ? nullptr : _packet.get());
      }
      av_packet_unref(_packet.get());
    }
  }

  // Seconds since the stream's own start, which need not be zero. With a time base of 1/90000 and
  // a start of 9000, a timestamp of 99000 gives (99000 - 9000) / 90000 = 1 second.
  double TimeOf(const AVFrame& frame) const {
    return (static_cast<double>(frame.best_effort_timestamp) - Start()) * av_q2d(_stream.time_base);
  }

  // Lands on a key frame at or before the time, because later pictures build on it; ReadFrame's
  // `notBefore` skips what lies between. The flush drops frames left from the old position and
  // lets a decoder that had reached the end take packets again.
  void Seek(double time) {
    av_seek_frame(&_file, _stream.index, Start() + time / av_q2d(_stream.time_base), AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(_codec.get());
    _isDraining = false;
  }

 private:
  double Start() const { return _stream.start_time == AV_NOPTS_VALUE ? 0 : _stream.start_time; }

  AVFormatContext& _file;
  AVStream& _stream;
  Owned<AVCodecContext, avcodec_free_context> _codec;
  Owned<AVPacket, av_packet_free> _packet{av_packet_alloc()};
  Owned<AVFrame, av_frame_free> _frame{av_frame_alloc()};
  bool _isDraining = false;
};

class FfmpegDecoder final : public VideoDecoder {
 public:
  // The reader keeps `this` for its callbacks, so the object must stay at the address where it was
  // built.
  explicit FfmpegDecoder(std::string bytes) : _bytes(std::move(bytes)) {
    _reader.reset(avio_alloc_context(static_cast<unsigned char*>(av_malloc(kReadBufferSize)), kReadBufferSize, 0, this,
                                     ReadBytes, nullptr, SeekBytes));
    AVFormatContext* file = avformat_alloc_context();
    file->pb = _reader.get();
    file->format_whitelist = av_strdup(kFormats);
    file->codec_whitelist = av_strdup(kCodecs);
    // A file may name others; none is ever opened.
    file->protocol_whitelist = av_strdup("none");
    // On failure this call frees the context itself, so `_file` takes ownership only after it has
    // succeeded.
    Check(avformat_open_input(&file, nullptr, nullptr, nullptr));
    _file.reset(file);
    RefuseWhatCostsTooMuch(*file);
    ProbeStreams(*file);
    // The pictures themselves may say that they are larger than the header did.
    RefuseWhatCostsTooMuch(*file);
    // An unknown length is a negative number in FFmpeg and is caught here too.
    if (file->duration <= 0) throw std::runtime_error("the video does not tell its length");
    _pictures.emplace(*file, Check(av_find_best_stream(file, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)));
  }

  double Length() const override { return static_cast<double>(_file->duration) / AV_TIME_BASE; }

  std::string ReadSound() override {
    // Declared outside the try block, so that an error halfway keeps the samples read so far. A
    // video without sound ends in the same catch and gives an empty string.
    std::string samples;
    try {
      Track track(*_file, Check(av_find_best_stream(_file.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0)));
      Resample(track, samples);
    } catch (const std::runtime_error&) {
      // The pictures are still worth showing, with as much sound as could be read.
    }
    Seek(0);
    return samples;
  }

  void Seek(double time) override { _pictures->Seek(time); }

  // Frames before `notBefore` are decoded but not scaled. After a seek to 2.0 that landed on a key
  // frame at 0, a video of 25 pictures a second has those from 0 to 1.96 passed over, and the one
  // at 2.0 is returned. A frame that cannot be converted is passed over as well.
  std::optional<VideoFrame> ReadFrame(double notBefore) override {
    while (const AVFrame* frame = _pictures->Next()) {
      const double time = std::max(0.0, _pictures->TimeOf(*frame));
      if (time < notBefore) continue;
      if (std::optional<Pixels> pixels = ToPixels(*frame)) return VideoFrame{time, std::move(*pixels)};
    }
    return std::nullopt;
  }

 private:
  static int ReadBytes(void* opaque, std::uint8_t* into, int count) {
    FfmpegDecoder& self = *static_cast<FfmpegDecoder*>(opaque);
    // Must come before the copy: SeekBytes allows a position past the end, and `copy` throws for
    // one. A count larger than what is left is cut down by `copy`.
    if (self._position >= std::ssize(self._bytes)) return AVERROR_EOF;
    const int copied = self._bytes.copy(reinterpret_cast<char*>(into), count, self._position);
    self._position += copied;
    return copied;
  }

  static std::int64_t SeekBytes(void* opaque, std::int64_t offset, int whence) {
    FfmpegDecoder& self = *static_cast<FfmpegDecoder*>(opaque);
    // With this flag the library asks for the total size, and the position must not move.
    if (whence & AVSEEK_SIZE) return self._bytes.size();
    if ((whence & ~AVSEEK_FORCE) != SEEK_SET || offset < 0) return AVERROR(EINVAL);
    return self._position = offset;
  }

  /// What the header declares is refused before any of it is decoded: finding out the rest of what the streams hold
  /// decodes a few pictures of each.
  static void RefuseWhatCostsTooMuch(const AVFormatContext& file) {
    if (file.nb_streams > kMostStreams) {
      throw std::runtime_error("the video has " + std::to_string(file.nb_streams) + " streams, and may have at most " +
                               std::to_string(kMostStreams));
    }
    for (const AVStream* stream : std::span(file.streams, file.nb_streams)) {
      const AVCodecParameters& declared = *stream->codecpar;
      // Multiplied in 64 bits, as the product of two large declared sides would overflow an int.
      // Streams of sound declare no size and pass.
      if (std::int64_t{declared.width} * declared.height > kMostSourcePixels) {
        throw std::runtime_error("the video is " + std::to_string(declared.width) + "x" +
                                 std::to_string(declared.height) + ", and may have at most " +
                                 std::to_string(kMostSourcePixels) + " pixels");
      }
    }
  }

  /// Reads the first packets of each stream, with decoders held to the same size as those that play.
  static void ProbeStreams(AVFormatContext& file) {
    std::vector<AVDictionary*> options(file.nb_streams);
    for (AVDictionary*& each : options) av_dict_set_int(&each, "max_pixels", kMostSourcePixels, 0);
    const int result = avformat_find_stream_info(&file, options.data());
    // Freed before the result is checked, because Check may throw.
    for (AVDictionary*& each : options) av_dict_free(&each);
    Check(result);
  }

  static void Resample(Track& track, std::string& samples) {
    const Owned<SwrContext, swr_free> resampler(swr_alloc());
    // The limit is tested before each frame, so the sound may exceed it by at most one converted
    // frame.
    while (const AVFrame* frame = samples.size() < kMostSoundBytes ? track.Next() : nullptr) {
      const Owned<AVFrame, av_frame_free> stereo(av_frame_alloc());
      av_channel_layout_default(&stereo->ch_layout, 2);
      stereo->format = AV_SAMPLE_FMT_S16;
      stereo->sample_rate = kSampleRate;
      Check(swr_convert_frame(resampler.get(), stereo.get(), frame));
      samples.append(reinterpret_cast<const char*>(stereo->data[0]), stereo->nb_samples * kBytesPerSample);
    }
  }

  std::optional<Pixels> ToPixels(const AVFrame& frame) {
    // Only ever shrinks: 1920x1080 becomes 1280x720, while 640x360 stays as it is. A very thin
    // picture could round to a side of 0, which the lower bound of 1 prevents.
    const float shrink = std::min(1.f, static_cast<float>(kLongestShownSide) / std::max(frame.width, frame.height));
    Pixels pixels{.size = glm::max(Vec2i(glm::round(Vec2(frame.width, frame.height) * shrink)), 1)};
    // The old scaler is handed over with `release`, since this call either returns it for reuse or
    // frees it and makes another.
    _scaler.reset(sws_getCachedContext(_scaler.release(), frame.width, frame.height,
                                       static_cast<AVPixelFormat>(frame.format), pixels.size.x, pixels.size.y,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    // The scaler writes whole blocks of pixels, so it gets a frame with padded rows.
    const Owned<AVFrame, av_frame_free> scaled(av_frame_alloc());
    if (!_scaler || sws_scale_frame(_scaler.get(), scaled.get(), &frame) < 0) return std::nullopt;
    const std::size_t rowBytes = std::size_t{4} * pixels.size.x;
    pixels.rgba.resize(rowBytes * pixels.size.y);
    for (int y = 0; y < pixels.size.y; ++y) {
      // Rows in the scaled frame may be longer than their pixels, so they are copied one by one to
      // lie without gaps.
      std::memcpy(&pixels.rgba[y * rowBytes], scaled->data[0] + y * scaled->linesize[0], rowBytes);
    }
    return pixels;
  }

  std::string _bytes;
  std::int64_t _position = 0;
  // Members are destroyed in reverse order: the decoder of `_pictures` goes first, then the file,
  // and last the reader through which the file reads.
  Owned<AVIOContext, FreeReader> _reader;
  Owned<AVFormatContext, avformat_close_input> _file;
  std::optional<Track> _pictures;
  Owned<SwsContext, FreeScaler> _scaler;
};

}  // namespace
}  // namespace zumi

// Takes the bytes over from the caller, who must delete the decoder that is returned.
zumi::VideoDecoder* ZumiOpenVideo(std::string& bytes, std::string& problem) {
  [[maybe_unused]] static const bool isQuiet = (av_log_set_level(AV_LOG_QUIET), true);
  try {
    return new zumi::FfmpegDecoder(std::move(bytes));
  } catch (const std::exception& error) {
    problem = error.what();
    return nullptr;
  }
}
