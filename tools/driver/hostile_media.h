#pragma once

#include <string>

#include "platform/core/maths.h"

/// Files that a hostile server could send, each within the limits of sizes that headers declare. They are made here
/// from small recipes, for tests and benchmarks.
namespace zumi::HostileMedia {

/// A grey progressive JPEG whose last scan is then repeated `repeats` times: every scan is another pass over the whole
/// picture, and the file stays small.
std::string RepeatedScanJpeg(Vec2i size, int repeats);
/// A progressive JPEG as the usual programs write it.
std::string ProgressiveJpeg(Vec2i size);
/// A PNG `png` with `count` compressed text chunks in front of its pixels, each unpacking to `unpackedBytes` of spaces.
std::string WithTextChunks(const std::string& png, int count, std::size_t unpackedBytes);

/// A copy of an MP4 file whose pictures say that they are `size` large.
std::string DeclaringSize(std::string mp4, Vec2i size);
/// A copy of an MP4 file with its first stream repeated, to make `streams` in all.
std::string WithStreams(const std::string& mp4, int streams);

}  // namespace zumi::HostileMedia
