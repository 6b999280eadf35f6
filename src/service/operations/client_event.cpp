#include "service/operation.h"

namespace zumi::service {
namespace {

// An app sends an event again whenever it missed the reply. The time is part of what makes an event the same one,
// because an app that has lost its counter gives out old numbers again.
const Tables kTables(R"(
  CREATE TABLE IF NOT EXISTS events (
    config_guid TEXT NOT NULL, game_id INTEGER NOT NULL, number INTEGER NOT NULL, timestamp INTEGER NOT NULL,
    device_id INTEGER NOT NULL, json TEXT NOT NULL,
    UNIQUE (config_guid, game_id, number, timestamp));
)");

/// Null when `object` is none, or lacks the key.
const Json& Field(const Json& object, const char* key) {
  static const Json kNull;
  return object.contains(key) ? object[key] : kNull;
}

Json ClientEvent(const Call& call) {
  const Json& batch = Field(call.fields, "client_event_data");
  const Json &configGuid = Field(batch, "configGuid"), &events = Field(batch, "data");
  if (!configGuid.is_string() || !events.is_array()) return Failure("Invalid events");

  for (const Json& event : events) {
    const Json &gameId = Field(event, "gameId"), &number = Field(event, "id"), &timestamp = Field(event, "timestamp");
    // A damaged event is passed over. If its batch were refused, it would block the app's queue for good.
    if (!gameId.is_number_integer() || !number.is_number_integer() || !timestamp.is_number_integer()) continue;
    call.database.Run("INSERT OR IGNORE INTO events VALUES (?, ?, ?, ?, ?, ?)",
                      {configGuid.get<std::string>(), gameId.get<std::int64_t>(), number.get<std::int64_t>(),
                       timestamp.get<std::int64_t>(), call.deviceId, JsonText(event)});
  }
  return Success();
}

const Operation kClientEvent("client_event", Signer::User, ClientEvent);

}  // namespace
}  // namespace zumi::service
