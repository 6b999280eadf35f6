#include "platform/core/environment.h"

#include <unistd.h>

#include <filesystem>
#include <string_view>

namespace zumi::Environment {
namespace {

std::vector<std::string> Copy() {
  std::vector<std::string> lines;
  for (char** line = environ; line && *line; ++line) lines.emplace_back(*line);
  return lines;
}

// Taken while the process's statics are made, before anything of ours can change the environment.
[[maybe_unused]] const std::vector<std::string>& taken = AsGiven();

}  // namespace

const std::vector<std::string>& AsGiven() {
  static const std::vector<std::string> given = Copy();
  return given;
}

bool NamesOwnDescriptor(const std::string& value) {
  namespace fs = std::filesystem;
  // By the folder it lies in, wherever the name leads there from: `/dev/fd/`, `//proc/self/fd/` and `/proc/PID/fd/`
  // all name the same descriptors. The descriptor itself is not followed, since it names the file it is open on.
  std::error_code failure;
  const fs::path folder = fs::weakly_canonical(fs::path(value).parent_path(), failure);
  if (failure || folder.filename() != "fd") return false;
  const fs::path own = fs::path("/proc") / std::to_string(getpid());
  return folder.parent_path() == own || folder.parent_path().parent_path() == own / "task";
}

}  // namespace zumi::Environment
