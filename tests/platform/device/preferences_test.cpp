#include "platform/device/preferences.h"

#include <unistd.h>

#include <gmock/gmock.h>

#include "driver/disk.h"

namespace zumi {
namespace {

class PreferencesTest : public testing::Test {
 protected:
  void SetUp() override { Preferences::Open(_folder.Path()); }
  void TearDown() override { Preferences::Close(); }

  ScratchFolder _folder;
};

TEST_F(PreferencesTest, WhatAFrameChangedSurvivesAKill) {
  Preferences::SetInt("gone", 1);
  Preferences::Close();
  const std::string text("12\0'; --", 8);
  const auto playAndDie = [&] {
    Preferences::Open(_folder.Path());
    Preferences::SetInt("count", -7);
    Preferences::SetString("text", text);
    Preferences::SetString("digits", "12");
    Preferences::DeleteKey("gone");
    Preferences::Flush();
    std::raise(SIGKILL);
  };
  EXPECT_EXIT(playAndDie(), testing::KilledBySignal(SIGKILL), "");

  Preferences::Open(_folder.Path());
  EXPECT_EQ(Preferences::GetInt("count"), -7);
  EXPECT_EQ(Preferences::GetString("text"), text);
  EXPECT_FALSE(Preferences::HasKey("gone"));
  EXPECT_EQ(Preferences::GetInt("digits", 5), 5);
  EXPECT_EQ(Preferences::GetString("count", "fallback"), "fallback");
}

TEST_F(PreferencesTest, AnUnreadableStoreIsSetAside) {
  Preferences::Close();
  const std::string garbage(5000, 'x');
  Files::Write(_folder / "preferences.db", garbage);

  Preferences::Open(_folder.Path());
  Preferences::SetInt("count", 1);
  Preferences::Open(_folder.Path());

  EXPECT_EQ(Preferences::GetInt("count"), 1);
  EXPECT_EQ(*Files::Read(_folder / Files::List(_folder.Path())->back()), garbage);
}

TEST_F(PreferencesTest, AnUnreadableStoreThatCannotBeMovedIsToldOfTruly) {
  Preferences::Close();
  const std::string garbage(5000, 'x');
  Files::Write(_folder / "preferences.db", garbage);
  {
    const ReadOnlyFolder readOnly(_folder.Path());
    testing::internal::CaptureStderr();
    Preferences::Open(_folder.Path());
    Preferences::SetInt("count", 1);
    Preferences::Open(_folder.Path());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, testing::HasSubstr("and cannot be set aside: Permission denied"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("set aside as")));
    EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
    EXPECT_THAT(*Files::List(_folder.Path()), testing::ElementsAre("preferences.db"));
  }
  // Once the folder can be written again, the file goes out of the way and the store works.
  Preferences::Open(_folder.Path());
  Preferences::SetInt("count", 2);
  Preferences::Open(_folder.Path());
  EXPECT_EQ(Preferences::GetInt("count"), 2);
}

TEST_F(PreferencesTest, OnAFullDiskOldValuesAreReadAndNewOnesWaitInMemory) {
  Preferences::SetInt("old", 1);
  Preferences::Close();
  {
    FullDisk full;
    Preferences::Open(_folder.Path());
    Preferences::SetInt("new", 2);
    Preferences::Flush();
  }
  EXPECT_EQ(Preferences::GetInt("old"), 1);
  EXPECT_EQ(Preferences::GetInt("new"), 2);

  Preferences::Open(_folder.Path());
  EXPECT_EQ(Preferences::GetInt("new"), 2);
}

TEST_F(PreferencesTest, OnAReadOnlyDiskOldValuesAreReadAndNewOnesLastForTheRun) {
  Preferences::SetInt("old", 1);
  Preferences::Close();
  const ReadOnlyFolder readOnly(_folder.Path());
  const auto play = [&] {
    Preferences::Open(_folder.Path());
    Preferences::SetInt("new", 2);
    Preferences::Flush();
    _exit(Preferences::GetInt("old") + Preferences::GetInt("new"));
  };
  EXPECT_EXIT(play(), testing::ExitedWithCode(3), "could not be saved");
}

TEST_F(PreferencesTest, WorksInMemoryWhereNoStoreCanBeMade) {
  Files::Write(_folder / "file", "");
  Preferences::Open(_folder / "file/below");
  Preferences::SetString("name", "value");
  Preferences::Save();
  EXPECT_EQ(Preferences::GetString("name"), "value");
}

}  // namespace
}  // namespace zumi
