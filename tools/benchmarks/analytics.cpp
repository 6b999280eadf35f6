#include "benchmarks/benchmark.h"

#include <algorithm>

#include "cloud/analytics/analytics_files.h"
#include "cloud/analytics/analytics_manager.h"
#include "cloud/analytics/event_data_factory.h"

namespace zumi {

BENCHMARK(AnalyticsQueue) {
  Player app(options);
  app.WaitForScene("Home");
  app.Settle();

  // Spread over time as taps are, so that each event also has its time written by a worker.
  std::vector<double> costs;
  for (int i = 0; i < 200; ++i) {
    costs.push_back(Milliseconds([] { EventDataFactory::CreateParentalGateOpened(ParentalGateType::Math); }));
    app.Step(1.1);
    app.TapAt({1, 1000});
  }
  std::ranges::sort(costs);
  Report("An analytics event on the main thread, median", costs[costs.size() / 2], 0.3, "ms");

  EventQueueManager& queue = AnalyticsManager::Instance->QueueManager();
  const std::string folder = fmt::format("{}Items/{}/", EventQueueManager::Keys::BASE_DIRECTORY, queue.GetConfigGuid());
  for (int id = 1; id <= 10000; ++id) AnalyticsFiles::Save(fmt::format("{}101_{}", folder, id), "{}");
  Report("Starting the analytics queue with 10,000 waiting files", Milliseconds([] { EventQueueManager().Init(); }), 50,
         "ms");
}

}  // namespace zumi
