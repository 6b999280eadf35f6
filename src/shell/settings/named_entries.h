#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace zumi {

/// Adds to a manager's table one by one. A name that the table already has keeps its first entry, and is logged as
/// an error naming the table (`what`) and the name; the entries after it are still added.
template <class Value>
void AddNamedEntries(std::map<std::string, Value>& table, const std::map<std::string, Value>& entries,
                     std::string_view what) {
  for (const auto& entry : entries) {
    if (!table.insert(entry).second) Log::Error("The {} [{}] is given twice; the first one stays", what, entry.first);
  }
}

}  // namespace zumi
