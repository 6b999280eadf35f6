#include "desktop/phone/host_desktop.h"

#include <pthread.h>
#include <sys/stat.h>

#include <csignal>

#include <cstdlib>
#include <fstream>
#include <map>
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

TEST(HostDesktop, StartsProgramsWithNoSignalIgnoredOrBlocked) {
  RunEngine([](Player&) {
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);

    const ScratchFolder folder;
    const std::string pipe = (folder / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    HostDesktop::StartProgram({"sh", "-c", "exec grep -E '^Sig(Ign|Blk):' /proc/self/status > \"$0\"", pipe});
    std::ifstream heard(pipe);
    std::map<std::string, std::uint64_t> signals;
    for (std::string name, mask; heard >> name >> mask;) {
      // The C library's own two signals stay ignored in any program that it starts.
      constexpr std::uint64_t kLibrarysOwn = 1ull << (32 - 1) | 1ull << (33 - 1);
      signals[name] = std::stoull(mask, nullptr, 16) & ~kLibrarysOwn;
    }
    EXPECT_THAT(signals, testing::ElementsAre(testing::Pair("SigBlk:", 0), testing::Pair("SigIgn:", 0)));
    pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
  });
}

}  // namespace
}  // namespace zumi
