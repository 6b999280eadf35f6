/*
 * Builds the JSON object of an event, which is the header fields and, if the event has a list, a
 * "data" array in the order the items were added.
 */
#include "cloud/analytics/event_data.h"

#include <nlohmann/json.hpp>

namespace zumi {

Json EventDataBase::GetRequestObject() const {
  Json object{{"structureVersion", STRUCTURE_VERSION},
              {"gameId", gameId},
              {"zumicoreVersion", zumicoreVersion},
              {"buildNumber", buildNumber},
              {"id", id},
              {"type", static_cast<int>(type)},
              {"timestamp", timestamp}};
  // An event without a list has no "data" key at all, while an empty list still gives an empty
  // array.
  if (!_data) return object;
  Json& data = object["data"] = Json::array();
  for (const Item& item : *_data) data.push_back(item ? Json(*item) : Json());
  return object;
}

}  // namespace zumi
