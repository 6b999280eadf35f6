/*
 * Drives the event queue directly: events are added, read back in batches and deleted as if a
 * service had accepted them, while the tests damage or remove files in between. An event's file is
 * named by game and number, such as 101_3, in a folder named by the queue's guid. State_Game_101
 * holds the next number and State_Global the guid. Init reads them again, so calling it stands for
 * a restart within one launch.
 */
#include <nlohmann/json.hpp>

#include "cloud/analytics/analytics_files.h"
#include "cloud/analytics/event_queue_manager.h"
#include "platform/core/text.h"
#include "storage/file_manager.h"
#include "support/harness.h"

namespace zumi {
namespace {

using namespace testing;
using Names = std::vector<std::string>;

struct SampleEvent : EventDataBase {
  explicit SampleEvent(EventType kind) : EventDataBase(kind) {}
};

/// A queue of its own, in an app that has nothing but the file store.
class EventQueueTest : public Test {
 protected:
  void Launch(const std::function<void(Player&)>& body) {
    _phone.options.firstScene = "";
    _phone.Launch([&](Player& app) {
      Node::Create("FileManager")->AddComponent<FileManager>();
      _queue.Init();
      body(app);
    });
  }

  void Add(std::int64_t time = 5000, EventType type = EventType::GameEvent) {
    SampleEvent event(type);
    event.id = _queue.GetNextEventID();
    event.timestamp = time;
    _queue.AddItemToQueue(event);
  }

  /// Reads on a worker thread.
  EventQueueManager::Batch Load(Player& app, int count = 100, int pauseCount = 0) {
    // Unset until the callback runs, so that an empty batch still counts as an answer. The
    // callback writes to this local, so the method must not return before the wait is over.
    std::optional<EventQueueManager::Batch> batch;
    FileManager::instance->Start(_queue.LoadNextBatch(false, count, pauseCount, [&](auto items) { batch = items; }));
    app.WaitUntil([&] { return batch.has_value(); }, "the batch");
    return *batch;
  }

  Names Accept(Player& app, int count = 100) {
    const EventQueueManager::Batch batch = Load(app, count);
    _queue.DeleteEventItems(batch);
    Names names;
    for (const QueueItem& item : batch) names.push_back(item.fileName);
    return names;
  }

  static Files::Path Path(const std::string& name) { return AnalyticsFiles::PathOf("ZumiCore_Analytics_1/" + name); }
  Files::Path Items() const { return Path("Items/" + _queue.GetConfigGuid()); }

  TestPhone _phone;
  EventQueueManager _queue;
};

TEST_F(EventQueueTest, HandsOutOlderFilesByNumberBeforeThisRunsEvents) {
  for (const Platform platform : {Platform::Android, Platform::IOS, Platform::Editor}) {
    _phone.options.platform = platform;
    Launch([&](Player&) {
      EXPECT_EQ(Text::Contains(Items().native(), "/Staging_ZumiCore_Analytics_1/"), platform == Platform::Editor);
      for (int i = 0; i < 10; ++i) Add();
      for (const char* stranger : {"57_3", "notes"}) Files::Write(Items() / stranger, "{}");
    });
    Launch([&](Player& app) {
      EXPECT_EQ(_queue.GetLastEventTimestamp(), 5000) << "quitting waits for the worker that writes it";
      Add();
      // A load with pause count 1 brings nothing although files are waiting, and leaves them for
      // the next load.
      EXPECT_THAT(Load(app, 100, /*pauseCount=*/1), IsEmpty());
      // The order goes by event number, not by text: a name without a number comes first, and at 3
      // game 101 comes before 57. Below, 101_10 follows 101_9, and files deleted since they were
      // listed are skipped.
      EXPECT_THAT(Accept(app, 5), ElementsAre("notes", "101_1", "101_2", "101_3", "57_3"));
      for (const char* lost : {"101_4", "101_5", "101_7"}) Files::Delete(Items() / lost);
      EXPECT_THAT(Accept(app), ElementsAre("101_6", "101_8", "101_9", "101_10"));
      EXPECT_THAT(Accept(app), ElementsAre("101_11"));
      EXPECT_FALSE(_queue.HasItemsToSend());
    });
    Launch([&](Player&) {
      EXPECT_THAT(*Files::List(Items()), IsEmpty());
      EXPECT_EQ(_queue.GetNextEventID(), 12);
    });
  }
}

TEST_F(EventQueueTest, AnEventWithoutAFileGoesFromMemory) {
  Launch([&](Player& app) {
    Add();
    _queue.LoadEventFilesNames();
    Files::Delete(Items() / "101_1");
    // A folder in the place of the second event's file makes writing it fail, while the first
    // one's file was written and then deleted.
    Files::CreateFolder(Items() / "101_2");
    Add();
    EXPECT_THAT(Accept(app), ElementsAre("101_1", "101_2"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(StartsWith("Failed! _itemsFolder["),
                                              "Analytics: LoadNextBatch: Failed to get events from files!"));
  });
}

TEST_F(EventQueueTest, ALostCounterGoesOnAboveThisGamesWaitingEvents) {
  Launch([&](Player& app) {
    for (int i = 0; i < 3; ++i) Add();
    // Another game's number must not count: the highest waiting event of game 101 is 3, so each
    // damaged counter gives 4, not 901. Even a readable 2 gives way, since events 2 and 3 exist.
    Files::Write(Items() / "57_900", "{}");
    const std::string stored = *Files::Read(Path("State_Game_101"));
    for (const std::string& damaged :
         {std::string(), std::string("{}"), std::string(R"({"nextEventId":2})"), std::string("{\"next"),
          std::string(stored.size(), '\0'), stored.substr(0, stored.size() / 2)}) {
      Files::Write(Path("State_Game_101"), damaged);
      _queue.Init();
      EXPECT_EQ(_queue.GetNextEventID(), 4) << damaged;
    }
    app.TakeErrors();
  });
}

TEST_F(EventQueueTest, ACounterWrittenOnlyPartlyOrGarbledIsNeverMisread) {
  Launch([&](Player& app) {
    const auto stored = [&] { return *Files::Read(Path("State_Game_101")); };
    const auto nextAfter = [&](const std::string& record) {
      Files::Write(Path("State_Game_101"), record);
      _queue.Init();
      return _queue.GetNextEventID();
    };
    // After 18 events the counter stands at 19, and after one more at 20. Both have two digits, so
    // the records are equally long and one can be laid over the other.
    for (int i = 0; i < 18; ++i) Add();
    const std::string before = stored();
    Add();
    const std::string after = stored();
    // With nothing waiting, only the counter's own file can tell where it stood.
    Accept(app);
    app.Settle();
    ASSERT_EQ(before.size(), after.size());

    // An app ended in the middle of writing the counter over itself leaves the start of the new text on the old.
    for (std::size_t cut = 0; cut <= after.size(); ++cut) {
      // Cut 0 is the whole old record and the last cut the whole new one. A mixture must give one
      // of their numbers, and not, say, 29.
      EXPECT_THAT(nextAfter(after.substr(0, cut) + before.substr(cut)), AnyOf(19, 20)) << "cut at " << cut;
    }
    for (std::size_t at = 0; at < after.size(); ++at) {
      std::string garbled = after;
      garbled[at] = garbled[at] == '7' ? '3' : '7';
      EXPECT_THAT(nextAfter(garbled), AnyOf(19, 20)) << "garbled at " << at;
    }

    // As earlier versions stored it.
    EXPECT_EQ(nextAfter(R"({"nextEventId":57})"), 57);
    EXPECT_EQ(nextAfter(stored()), 58);
  });
}

TEST_F(EventQueueTest, StartsAfreshWhenItsGuidIsDamagedOrItsDataDeleted) {
  Launch([&](Player& app) {
    const auto overwrite = [&](const char* text) {
      Files::Write(Path("State_Global"), text);
      _queue.Init();
    };
    // The text cut off, the guid missing, a guid of "..", which as a folder name would lead out of
    // Items, and a full deletion.
    const std::function<void()> losses[] = {[&] { overwrite("{\"conf"); }, [&] { overwrite("{}"); },
                                            [&] { overwrite(R"({"configGuid":".."})"); },
                                            [&] { _queue.DeleteAllData(); }};
    for (const auto& lose : losses) {
      Add();
      app.Settle();
      const std::string before = _queue.GetConfigGuid();
      lose();
      EXPECT_THAT(_queue.GetConfigGuid(), AllOf(Ne(before), SizeIs(36)));
      EXPECT_EQ(*Files::Read(Path("State_Global")), R"({"configGuid":")" + _queue.GetConfigGuid() + "\"}");
      // A new guid means a new, empty items folder, so the event added before the loss is no
      // longer listed.
      EXPECT_THAT(_queue.GetLog(), HasSubstr("Event In Files - Start\nEvent In Files - End"));
    }
    EXPECT_FALSE(_queue.HasItemsToSend());
    EXPECT_EQ(_queue.GetNextEventID(), 1);
    app.TakeErrors();
  });
}

TEST_F(EventQueueTest, TakesNoEventWhileTenThousandFilesAreListed) {
  Launch([&](Player& app) {
    for (int id = 1; id <= 10000; ++id) Files::Write(Items() / ("101_" + std::to_string(id)), "{}");
    _queue.Init();
    // This event uses up number 10001 but is kept neither in a file nor in memory. Once one file
    // is accepted 9999 remain, and the next event, 10002, is stored.
    Add();
    EXPECT_FALSE(Files::Exists(Items() / "101_10001"));
    EXPECT_THAT(_queue.GetLog(), EndsWith("Event In RAM - Start\nEvent In RAM - End"));
    Accept(app, 1);
    Add();
    EXPECT_TRUE(Files::Exists(Items() / "101_10002"));
  });
}

TEST_F(EventQueueTest, StoresTheLastEventsTimeOnceASecondAndAtOnceForAPause) {
  Launch([&](Player& app) {
    EXPECT_EQ(_queue.GetLastEventTimestamp(), 0);
    // 5999 is 999 ms after the stored 5000 and is skipped, 6000 is a full second after it and is
    // stored, and 2000 lies earlier and changes nothing.
    for (const auto& [time, stored] : {std::pair(5000, 5000), {5999, 5000}, {6000, 6000}, {2000, 6000}}) {
      Add(time);
      app.Settle();
      EXPECT_EQ(_queue.GetLastEventTimestamp(), stored) << time;
    }
    Add(6010, EventType::GamePause);
    // Read without settling: a pause's time must be stored by the time Add returns, though only 10
    // ms have passed since 6000.
    EXPECT_EQ(_queue.GetLastEventTimestamp(), 6010);
  });
}

TEST_F(EventQueueTest, LosesNothingWhileItsWorkersOverlapWithEachOtherAndWithQuitting) {
  for (const Platform platform : {Platform::Android, Platform::IOS}) {
    _phone.options.platform = platform;
    Launch([&](Player& app) {
      std::set<std::string> accepted;
      std::int64_t time = 1'700'000'000'000;
      for (int round = 0; round < 30; ++round) {
        for (int i = 0; i < 4; ++i) Add(time += 1000);
        Add(time += 10, EventType::GamePause);
        // A time caught partly written would read as a shorter and so much smaller number.
        EXPECT_GT(_queue.GetLastEventTimestamp(), 1'700'000'000'000) << "half a number";
        _queue.LoadEventFilesNames();
        for (const std::string& name : Accept(app)) accepted.insert(name);
      }
      EXPECT_EQ(accepted.size(), 150u);

      for (int i = 0; i < 50; ++i) Add(time += 1000);
      _queue.LoadEventFilesNames();
      // The body ends with this load still under way, so the app quits over it and the callback
      // must not run.
      FileManager::instance->Start(_queue.LoadNextBatch(false, 100, 0, [](auto) { ADD_FAILURE(); }));
    });
  }
}

}  // namespace
}  // namespace zumi
