#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/media/pixels.h"

/// The decoders behind `Pixels::Decode`, which has checked the header, the limit on the size and the PNG's chunks.
/// Each gives straight alpha, or nothing with the reason in `problem`.
namespace zumi::PictureCodecs {

std::optional<Pixels> DecodePng(std::string_view bytes, const Pixels::Limit& limit, std::string& problem);
std::optional<Pixels> DecodeJpeg(std::string_view bytes, const Pixels::Limit& limit, std::string& problem);

}  // namespace zumi::PictureCodecs
