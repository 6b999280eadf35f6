/*
 * Drains the analytics queue batch by batch and turns each item into a line of type and data that
 * a test can compare.
 */
#include "support/analytics.h"

#include <nlohmann/json.hpp>

#include "cloud/analytics/analytics_manager.h"

namespace zumi {

std::string Summary(const Json& event) {
  const std::string type(EnumName(event.value("type", EventType::None)));
  return event.contains("data") ? type + " " + JsonText(event["data"]) : type;
}

std::vector<std::string> TakeEvents() {
  std::vector<std::string> events;
  EventQueueManager& queue = AnalyticsManager::Instance->QueueManager();
  while (queue.HasItemsToSend()) {
    AnalyticsManager::Instance->Start(queue.LoadNextBatch(true, 100, 0, [&](const EventQueueManager::Batch& batch) {
      for (const QueueItem& item : batch) events.push_back(Summary(item.CreateObject()));
      // Deleting the batch is what lets HasItemsToSend turn false and the loop end.
      queue.DeleteEventItems(batch);
    }));
  }
  return events;
}

}  // namespace zumi
