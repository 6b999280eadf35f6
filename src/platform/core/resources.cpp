/*
 * Looks resources up in an ordered list of root folders, where the first root that has a file
 * wins. `Find` does the search for both loaders, while `List` walks every root and merges what it
 * sees. The list has no lock.
 */
#include "platform/core/resources.h"

#include <fstream>
#include <set>
#include <sstream>

namespace zumi::Resources {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> roots;

}  // namespace

void AddRoot(const fs::path& folder) {
  // A folder added again moves to the front instead of appearing twice.
  std::erase(roots, folder);
  roots.insert(roots.begin(), folder);
}

void AddShippedRoots() {
  // From `/opt/app/bin/game` this gives `/opt/app`.
  fs::path base = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
  if (fs::exists(base / "share/cupcakes")) base /= "share/cupcakes";
  AddRoot(base / "baked");
  // Added last, so it is searched before `baked`.
  AddRoot(base / "resources");
}

const std::vector<fs::path>& Roots() { return roots; }

std::optional<fs::path> Find(std::string_view path, std::string_view extension) {
  // Two dots are refused anywhere, even within a name such as `a..b`.
  if (path.empty() || path.starts_with('/') || path.find("..") != path.npos || path.find('\0') != path.npos) {
    return std::nullopt;
  }
  for (const fs::path& root : roots) {
    fs::path file = root / std::string(path).append(extension);
    if (std::error_code error; fs::is_regular_file(file, error)) return file;
  }
  return std::nullopt;
}

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
  // The set sorts the paths and lists one found in several roots once.
  std::set<std::string> paths;
  for (const fs::path& root : roots) {
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder, missing)) {
      if (entry.path().extension() != extension) continue;
      paths.insert(entry.path().lexically_relative(root).replace_extension().generic_string());
    }
  }
  return {paths.begin(), paths.end()};
}

std::optional<std::string> LoadText(std::string_view path) {
  std::optional<fs::path> file = Find(path, ".json");
  // A `.json` in any root goes before a `.txt` in an earlier one.
  if (!file) file = Find(path, ".txt");
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << std::ifstream(*file).rdbuf();
  return text.str();
}

Data LoadYaml(std::string_view path) {
  const std::string name = std::string(path) + ".yaml";
  const std::optional<fs::path> file = Find(path, ".yaml");
  if (!file) throw ContentError(name + ": there is no such resource");
  return Data::FromYamlFile(*file, name);
}

}  // namespace zumi::Resources
