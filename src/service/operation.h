#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/json.h"
#include "service/store.h"

namespace zumi::service {

/// Whose pass phrase signs an operation, and with that, which tokens it has to carry.
enum class Signer {
  Anyone,  ///< The public pass phrase; no tokens.
  Device,  ///< The device pass phrase; a known device.
  User,    ///< The pass phrase issued with the user token; that user on that device.
};

/// A request whose signature and tokens have been checked. It is answered inside one transaction.
struct Call {
  const Json& fields;
  Database& database;
  const Store& store;
  std::string baseUrl;     ///< What the app calls this service, for the addresses in a reply.
  std::string browserUrl;  ///< Where any other program finds it, for the links in a mail.
  std::int64_t deviceId = 0;
  std::int64_t userId = 0;

  /// Empty or 0 when the field is missing or of another kind.
  std::string Text(const char* key) const;
  std::int64_t Integer(const char* key) const;
};

/// The result object of a reply. `keys` are the operation's own, and may replace "message".
Json Success(const Json& keys = Json::object());
Json Failure(const std::string& error);

/// At namespace scope, adds an operation to "/api.php":
///
///     const Operation kGetGameData("get_game_data", Signer::User, GetGameData);
struct Operation {
  using Handler = Json (*)(const Call&);

  Operation(const char* name, Signer signer, Handler handler);
  static const Operation* Find(const std::string& name);

  Signer signer;
  Handler handler;
};

}  // namespace zumi::service
