// Bakes SVG sheets into the sprites that the game loads: a PNG picture and a .sprite file of measurements each.

#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

#include "picture.h"
#include "sheet.h"

namespace zumi::baker {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "art-baker bake ROOT SHEET LIST   bakes a sheet into ROOT, and names its sprites in LIST\n"
    "art-baker prune ROOT LIST...     removes from ROOT the sprites that are on no list\n";

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(fs::absolute(file).parent_path());
  if (!(std::ofstream(file) << text << std::flush)) throw std::runtime_error(file.string() + " cannot be written");
}

/// A list has the sheet on its first line, then a sprite a line.
void Bake(const fs::path& root, const fs::path& sheet, const fs::path& list) try {
  std::string names = sheet.string() + '\n';
  for (const Cutout& cutout : CutSheet(sheet)) {
    Write(root / (cutout.path + ".sprite"), cutout.measurements);
    DrawPicture(cutout, root / (cutout.path + ".png"));
    names += cutout.path + '\n';
  }
  Write(list, names);
} catch (const std::exception& error) {
  throw std::runtime_error(sheet.string() + ": " + error.what());
}

void Prune(const fs::path& root, const std::vector<std::string>& lists) {
  std::map<fs::path, std::string> sheetOfSprite;
  for (const std::string& list : lists) {
    std::ifstream lines(list);
    std::string sheet;
    if (!std::getline(lines, sheet)) throw std::runtime_error(list + " cannot be read");
    for (std::string sprite; std::getline(lines, sprite);) {
      const auto [first, isNew] = sheetOfSprite.emplace(root / sprite, sheet);
      if (!isNew) throw std::runtime_error(sheet + ": sprite [" + sprite + "] is also in " + first->second);
    }
  }

  fs::create_directories(root);
  const std::vector<fs::path> contents(fs::recursive_directory_iterator(root), {});
  for (auto entry = contents.rbegin(); entry != contents.rend(); ++entry) {
    const bool isBaked = entry->extension() == ".png" || entry->extension() == ".sprite";
    const bool isStale = isBaked && !sheetOfSprite.contains(fs::path(*entry).replace_extension());
    if (fs::is_directory(*entry) ? fs::is_empty(*entry) : isStale) fs::remove(*entry);
  }
}

}  // namespace
}  // namespace zumi::baker

int main(int argc, char** argv) try {
  using namespace zumi::baker;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 4 && arguments[0] == "bake") {
    Bake(arguments[1], arguments[2], arguments[3]);
  } else if (arguments.size() >= 2 && arguments[0] == "prune") {
    Prune(arguments[1], {arguments.begin() + 2, arguments.end()});
  } else {
    std::cerr << kUsage;
    return 2;
  }
  return 0;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
