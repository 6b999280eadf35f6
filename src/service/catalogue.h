#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/json.h"

namespace zumi::service {

/// The catalogue shipped with the app, its addresses pointing at `baseUrl`. Throws when it is missing.
Json LoadCatalogue(const std::string& baseUrl);

}  // namespace zumi::service
