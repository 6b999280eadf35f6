#pragma once

#include <string>

#include "driver/dice.h"

namespace zumi::fuzz {

/// A small random change. JSON mostly stays JSON, also inside its strings, so that the change gets past the parser.
std::string Mutate(const std::string& input, Dice& dice);

}  // namespace zumi::fuzz
