#pragma once

#include <string>
#include <vector>

#include "platform/core/json.h"

namespace zumi {

/// An event's type by name, and its data if it has any: `SceneOpen ["0","Home"]`.
std::string Summary(const Json& event);

/// Inside a launch: empties the analytics queue, and gives the summaries of what waited there. What a batch has carried
/// off is not among them, so take the events before the next scene loads.
std::vector<std::string> TakeEvents();

}  // namespace zumi
