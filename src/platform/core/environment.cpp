#include "platform/core/environment.h"

#include <unistd.h>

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
  for (const std::string_view folder : {"/proc/self/fd/", "/proc/thread-self/fd/", "/dev/fd/"}) {
    if (value.starts_with(folder)) return true;
  }
  return false;
}

}  // namespace zumi::Environment
