#pragma once

#include <string>

#include "service/operation.h"

namespace zumi::service {

/// Finds out who signed a request, and hands it to its operation.
struct Api {
  /// The result object for the operation `name` with the signed token `jwt`.
  Json Answer(const std::string& name, const std::string& jwt) const;

  Store& store;
  std::string publicJwtPassphrase;
  std::string deviceJwtPassphrase;
  std::string baseUrl;
  std::string browserUrl;
};

}  // namespace zumi::service
