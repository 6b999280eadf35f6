#pragma once

#include <filesystem>

#include "sheet.h"

namespace zumi::baker {

/// Draws a sprite into a PNG file. Throws `std::runtime_error`, naming the sprite, when it cannot.
void DrawPicture(const Cutout& cutout, const std::filesystem::path& file);

}  // namespace zumi::baker
