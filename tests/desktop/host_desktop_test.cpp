#include "desktop/phone/host_desktop.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "platform/media/audio.h"
#include "support/harness.h"

namespace zumi {
namespace {

TEST(HostDesktop, StartsProgramsWithTheEnvironmentItWasGiven) {
  // Opening the mixer names a descriptor of ours in the environment, for the sound library to write to.
  RunEngine([](Player&) {
    Audio::Open(Audio::Output::Loopback);
    ASSERT_THAT(std::getenv("ALSOFT_LOGFILE"), testing::StartsWith("/proc/self/fd/"));

    const ScratchFolder folder;
    const std::string pipe = (folder / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    HostDesktop::StartProgram({"sh", "-c", "printf '%s' \"${ALSOFT_LOGFILE-unset}\" > \"$0\"", pipe});
    std::ostringstream heard;
    heard << std::ifstream(pipe).rdbuf();  // Waits for the program to write and close the pipe.
    EXPECT_EQ(heard.str(), "unset");
  });
}

}  // namespace
}  // namespace zumi
