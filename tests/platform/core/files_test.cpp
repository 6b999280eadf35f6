#include "platform/core/files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <gmock/gmock.h>

#include "driver/disk.h"
#include "platform/core/clock.h"

namespace zumi {
namespace {

using testing::ElementsAre;

TEST(Files, AWriteThatFailsHalfWayLeavesTheOldFileAndNothingElse) {
  ScratchFolder folder;
  const std::string old("old\0bytes", 9);
  ASSERT_TRUE(Files::Write(folder / "deep/file", old));

  const Files::Outcome outcome = (FullDisk(100), Files::Write(folder / "deep/file", std::string(1000, 'n')));

  EXPECT_FALSE(outcome);
  EXPECT_EQ(*Files::Read(folder / "deep/file"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "deep"), {}), 1);
}

TEST(Files, AReaderNeverSeesAWriteUnderWay) {
  ScratchFolder folder;
  const std::string a(200'000, 'a'), b(100'000, 'b');
  Files::Write(folder / "file", a);
  std::atomic<int> writers = 2;
  const auto write = [&](const std::string& bytes) {
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(Files::Write(folder / "file", bytes));
    --writers;
  };
  std::jthread first(write, a), second(write, b);

  while (writers > 0) {
    const std::string seen = *Files::Read(folder / "file");
    ASSERT_TRUE(seen == a || seen == b);
    ASSERT_THAT(*Files::List(folder.Path()), ElementsAre("file"));
  }
}

TEST(Files, FailuresGiveAReason) {
  ScratchFolder folder;
  Files::Write(folder / "file", "");
  EXPECT_EQ(Files::Read(folder / "missing").error, "No such file or directory");
  EXPECT_FALSE(Files::Read(folder.Path()));
  EXPECT_FALSE(Files::List(folder / "missing"));
  EXPECT_FALSE(Files::Write(folder / "file/below", "x"));
  EXPECT_FALSE(Files::Delete(folder.Path()));
  EXPECT_TRUE(Files::Delete(folder / "missing"));
}

TEST(Files, OnlyTheTemporariesOfEndedWritersAreLeftovers) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  const std::string ended = std::to_string(child), running = std::to_string(getpid());

  ScratchFolder folder;
  const std::pair<std::string, bool> files[] = {
      {".writing-" + ended + "-1", true},
      {"a/b/.writing-" + ended + "-27", true},
      {".writing-" + running + "-1", false},
      {".writing-1-1", false},
      {".writing-" + ended, false},
      {".writing-" + ended + "-", false},
      {".writing-" + ended + "-1.png", false},
      {".writing--" + ended + "-1", false},
      {"x.writing-" + ended + "-1", false},
      {".writing-" + ended + "-2/file", false},
  };
  for (const auto& [name, _] : files) ASSERT_TRUE(Files::Write(folder / name, "bytes"));

  EXPECT_EQ(Files::RemoveLeftovers(folder.Path()), 2u);
  for (const auto& [name, isLeftover] : files) EXPECT_EQ(Files::Exists(folder / name), !isLeftover) << name;
}

TEST(Files, AFileIsSetAsideWithItsCompanionsOrNotAtAll) {
  ScratchFolder folder;
  Clock::Set(1'000);
  const auto store = [&] {
    for (const char* name : {"data", "data-wal"}) ASSERT_TRUE(Files::Write(folder / name, name));
  };
  const auto setAside = [&] {
    testing::internal::CaptureStderr();
    const Files::Outcome outcome = Files::SetAside(folder / "data", "The data", "torn\npages", {"-wal", "-shm"});
    return std::pair(bool(outcome), testing::internal::GetCapturedStderr());
  };

  // The log's companion cannot take its new name, so the database stays beside its log; told of once.
  store();
  ASSERT_TRUE(Files::Write(folder / "data.unreadable-1000-wal/in the way", ""));
  const auto [movedFirst, toldFirst] = setAside();
  const auto [movedAgain, toldAgain] = setAside();
  EXPECT_FALSE(movedFirst || movedAgain);
  EXPECT_THAT(toldFirst, testing::EndsWith("The data could not be read (torn pages), and cannot be set aside: Is a "
                                           "directory\n"));
  EXPECT_EQ(toldAgain, "");
  EXPECT_THAT(*Files::List(folder.Path()), ElementsAre("data", "data-wal"));

  ASSERT_TRUE(Files::DeleteFolder(folder / "data.unreadable-1000-wal"));
  const auto [moved, told] = setAside();
  EXPECT_TRUE(moved);
  EXPECT_THAT(told, testing::HasSubstr(
                        fmt::format("(torn pages): set aside as [{}]", (folder / "data.unreadable-1000").string())));
  EXPECT_THAT(*Files::List(folder.Path()), ElementsAre("data.unreadable-1000", "data.unreadable-1000-wal"));
  EXPECT_EQ(*Files::Read(folder / "data.unreadable-1000-wal"), "data-wal");
}

TEST(Files, ADeletionOfWhatWasReadSparesWhatWasWrittenSince) {
  ScratchFolder folder;
  const Files::Path file = folder / "file";
  const std::string damaged = "damaged", good = "good";

  for (const std::string& held : {damaged, good}) {
    ASSERT_TRUE(Files::Write(file, held));
    const Files::Result<bool> deleted = Files::DeleteIfHolding(file, damaged);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(*deleted, held == damaged);
    EXPECT_EQ(Files::Exists(file), held != damaged);
  }
  EXPECT_FALSE(*Files::DeleteIfHolding(file, damaged)) << "a file that is gone is no failure";

  // However the two meet, the file written last is there afterwards.
  for (int round = 0; round < 500; ++round) {
    ASSERT_TRUE(Files::Write(file, damaged));
    std::jthread writer([&] { Files::Write(file, good); });
    Files::DeleteIfHolding(file, damaged);
    writer.join();
    ASSERT_EQ(Files::Read(file).value, good) << "round " << round;
  }
  EXPECT_THAT(*Files::List(folder.Path()), ElementsAre("file"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  Files::Write(file, damaged);
  const ReadOnlyFolder readOnly(folder.Path());
  EXPECT_FALSE(Files::DeleteIfHolding(file, damaged));
  EXPECT_EQ(*Files::Read(file), damaged);
}

TEST(Files, NamesThatLeaveTheirFolderAreRecognised) {
  for (const char* name : {"a.png", "a/b", "..a", "a..b"}) EXPECT_TRUE(Files::StaysInside(name)) << name;
  for (const char* name : {"", ".", "..", "../a", "a/../../b", "/etc/passwd"}) {
    EXPECT_FALSE(Files::StaysInside(name)) << name;
  }
  EXPECT_FALSE(Files::StaysInside(std::string("..\0x", 4)));
}

}  // namespace
}  // namespace zumi
