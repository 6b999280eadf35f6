#include "platform/core/background.h"

#include <stdexcept>
#include <thread>

#include "support/harness.h"

namespace zumi {
namespace {

using testing::IsEmpty;

TEST(Background, EveryJobReachesAnAskerThatStillExists) {
  RunEngine([](Player& app) {
    std::vector<std::string> heard;
    const auto ask = [&](Ref<Object> owner, bool throws) {
      Background::Run(
          std::move(owner),
          [throws] {
            if (throws) throw std::runtime_error("the disk has gone");
            return 42;
          },
          [&](int answer) { heard.push_back("done " + std::to_string(answer)); },
          [&](const std::string& problem) { heard.push_back("failed: " + problem); });
    };

    Object asker;
    ask(asker, false);
    ask(asker, true);
    app.Settle();
    EXPECT_THAT(heard, testing::UnorderedElementsAre("done 42", "failed: the disk has gone"));

    heard.clear();
    {
      Object leaver;
      ask(leaver, false);
      ask(leaver, true);
    }
    app.Settle();
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(app.TakeFaults(), IsEmpty());
  });
}

TEST(Background, AJobsBugIsAFaultAndTheAskerStillHears) {
  RunEngine([](Player& app) {
    std::vector<std::string> heard;
    const auto ask = [&](std::function<int()> work) {
      Background::Run(
          Object::Forever(), std::move(work), [&](int) { heard.push_back("done"); },
          [&](const std::string& problem) { heard.push_back("failed: " + problem); });
    };
    ask([]() -> int { throw std::bad_alloc(); });
    ask([]() -> int { return std::vector<int>().at(3); });
    ask([]() -> int { throw 7; });
    app.Settle();
    EXPECT_THAT(heard, testing::UnorderedElementsAre("failed: there was not enough memory", "failed: a fault",
                                                     "failed: a fault"));
    EXPECT_THAT(app.TakeFaults(), testing::SizeIs(2));
  });
}

TEST(Background, AMessageIsPendingUntilDeliveredButNothingRunsForIt) {
  MainThread::DeliverMessages();
  ASSERT_FALSE(PendingWork::Any());

  // A reply read on a worker arrives as a message: whoever waits for background work must wait for its delivery too,
  // but only the frame loop moves it on, so nothing waits in real time for it, not even while the app is paused.
  bool isDelivered = false;
  std::thread([&] { MainThread::Post([&] { isDelivered = true; }); }).join();
  EXPECT_TRUE(PendingWork::Any());
  EXPECT_FALSE(PendingWork::AnyRunning());
  MainThread::DeliverMessages();
  EXPECT_TRUE(isDelivered);
  EXPECT_FALSE(PendingWork::Any());

  {
    const PendingWork running;
    EXPECT_TRUE(PendingWork::Any());
    EXPECT_TRUE(PendingWork::AnyRunning());
  }
  EXPECT_FALSE(PendingWork::Any());
}

}  // namespace
}  // namespace zumi
