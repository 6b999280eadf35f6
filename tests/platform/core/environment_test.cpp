#include "platform/core/environment.h"

#include <unistd.h>

#include <gmock/gmock.h>

#include "driver/disk.h"

namespace zumi::Environment {
namespace {

TEST(Environment, ANameOfOurOwnDescriptorIsKnownHoweverItIsWritten) {
  const ScratchFolder folder;
  const std::string pid = std::to_string(getpid());
  const std::pair<std::string, bool> names[] = {
      {"/proc/self/fd/5", true},
      {"/proc/thread-self/fd/5", true},
      {"/dev/fd/5", true},
      {"//proc/self/fd/5", true},
      {"/proc/self/../self/fd/5", true},
      {"/dev/./fd/5", true},
      {"/proc/" + pid + "/fd/5", true},
      {"/proc/" + pid + "/task/" + pid + "/fd/5", true},
      {"/proc/self/fdinfo/5", false},
      {(folder / "fd" / "5").string(), false},
      {(folder / "openal.log").string(), false},
      {"openal.log", false},
  };
  for (const auto& [name, isOwn] : names) EXPECT_EQ(NamesOwnDescriptor(name), isOwn) << name;
}

}  // namespace
}  // namespace zumi::Environment
