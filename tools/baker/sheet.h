#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zumi::baker {

/// One sprite of a sheet, as a document of its own.
struct Cutout {
  std::string path;
  std::string svg;
  int pixelWidth = 0;
  int pixelHeight = 0;
  /// The size in units, the pivot and the borders, as the game reads them.
  std::string measurements;
};

/// Throws `std::runtime_error`, naming the line or the sprite, when the sheet is wrong.
std::vector<Cutout> CutSheet(const std::filesystem::path& file);

}  // namespace zumi::baker
