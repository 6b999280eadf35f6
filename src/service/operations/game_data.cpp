// One copy of the save data for each user, game and version of the save format.

#include "platform/core/hashes.h"
#include "service/operation.h"

namespace zumi::service {
namespace {

const Tables kTables(R"(
  CREATE TABLE IF NOT EXISTS game_data (
    user_id INTEGER REFERENCES users, game_id INTEGER, version INTEGER, data TEXT NOT NULL,
    PRIMARY KEY (user_id, game_id, version));
)");

Json SetGameData(const Call& call) {
  const std::string data = call.Text("game_data");
  // The decoded bytes are not kept: decoding only tests the text, which is stored as it came.
  if (data.empty() || !Hashes::FromBase64(data)) return Failure("Invalid game data");
  // A save with the same user, game and version is overwritten, so the last one wins. A number
  // that is missing or not an integer counts as 0, here and in GetGameData alike.
  call.database.Run("REPLACE INTO game_data VALUES (?, ?, ?, ?)",
                    {call.userId, call.Integer("game_id"), call.Integer("game_data_version"), data});
  return Success();
}

Json GetGameData(const Call& call) {
  const auto stored =
      call.database.First("SELECT data FROM game_data WHERE user_id = ? AND game_id = ? AND version = ?",
                          {call.userId, call.Integer("game_id"), call.Integer("game_data_version")});
  // Having no save yet is also a success, and the app tells it by this text in place of the data.
  return Success({{"game_data", stored ? stored->Text(0) : "NO_DATA"}});
}

const Operation kSetGameData("set_game_data", Signer::User, SetGameData);
const Operation kGetGameData("get_game_data", Signer::User, GetGameData);

}  // namespace
}  // namespace zumi::service
