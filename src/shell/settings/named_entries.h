#pragma once

#include <map>
#include <string>

#include "platform/core/data.h"

namespace zumi {

/// Adds to a manager's table one by one. Throws `ContentError` at the first name that the table already has.
template <class Value>
void AddNamedEntries(std::map<std::string, Value>& table, const std::map<std::string, Value>& entries) {
  for (const auto& entry : entries) {
    if (!table.insert(entry).second) throw ContentError("[" + entry.first + "] is given twice");
  }
}

}  // namespace zumi
