#include "service/database.h"
#include "service/service_test.h"

namespace zumi {
namespace {

Json Event(int gameId, int number, int timestamp) {
  return {{"gameId", gameId}, {"id", number}, {"type", 19}, {"timestamp", timestamp}};
}

TEST_F(ServiceTest, StoresAnEventOncePerInstallationGameNumberAndTime) {
  const Phone phone = NewPhone();
  const auto send = [&](const Json& guid, const Json& events) {
    return Outcome(AsUser(phone, "client_event", {{"client_event_data", {{"configGuid", guid}, {"data", events}}}}));
  };
  EXPECT_EQ(send("a", Json::array({Event(101, 1, 5), Json::object(), "junk", Event(101, 1, 5)})), "ok");
  EXPECT_EQ(send("a", Json::array({Event(101, 1, 5), Event(57, 1, 5), Event(101, 2, 5), Event(101, 1, 6)})), "ok");
  EXPECT_EQ(send("b", Json::array({Event(101, 1, 5)})), "ok");
  EXPECT_EQ(send(nullptr, Json::array({Event(101, 3, 5)})), "Invalid events");
  EXPECT_EQ(Outcome(AsUser(phone, "client_event")), "Invalid events");
  EXPECT_EQ(service::Database(folder / "cloud.sqlite").First("SELECT count(*) FROM events")->Integer(0), 5);
}

}  // namespace
}  // namespace zumi
