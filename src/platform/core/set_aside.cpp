#include <algorithm>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace zumi::Files {
namespace {

std::mutex mutex;
// The files that could not be moved, and have been told of.
std::set<Path> stuck;

/// Moves `file` and each of its companions that exists, or else, as far as it can, nothing: a database's log left
/// behind would be read into the new database that begins in its place.
Outcome Move(const Path& file, const std::string& aside, std::initializer_list<std::string_view> endings) {
  std::error_code failure;
  std::vector<std::pair<std::string, std::string>> moved;
  for (const std::string_view ending : endings) {
    const std::string companion = file.string() + std::string(ending);
    const bool exists = std::filesystem::exists(companion, failure);
    if (failure) break;
    if (!exists) continue;
    std::filesystem::rename(companion, aside + std::string(ending), failure);
    if (failure) break;
    moved.emplace_back(companion, aside + std::string(ending));
  }
  if (!failure) std::filesystem::rename(file, aside, failure);
  if (!failure) return {};
  std::error_code ignored;  // What moved within this folder can move back.
  for (const auto& [from, to] : moved) std::filesystem::rename(to, from, ignored);
  return {failure.message()};
}

}  // namespace

Outcome SetAside(const Path& file, std::string_view what, std::string_view problem,
                 std::initializer_list<std::string_view> endings) {
  const Path path = Locate(file);
  const std::string aside = fmt::format("{}.unreadable-{}", path.string(), Clock::UnixMilliseconds());
  std::string why(problem);
  std::ranges::replace(why, '\n', ' ');
  const Outcome moved = Move(path, aside, endings);
  const std::lock_guard lock(mutex);
  if (moved) {
    stuck.erase(path);
    Log::Error("{} could not be read ({}): set aside as [{}]", what, why, aside);
  } else if (stuck.insert(path).second) {
    Log::Error("{} could not be read ({}), and cannot be set aside: {}", what, why, moved.error);
  }
  return moved;
}

}  // namespace zumi::Files
