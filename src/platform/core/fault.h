#pragma once

#include <string_view>
#include <typeinfo>

namespace zumi {

/// Logs the exception being handled as a fault of `where`, in an object of class `in` when that is known.
void ReportFault(std::string_view where, const std::type_info* in = nullptr);

/// Runs a callback so that an exception ends only that callback.
template <class Callback>
void Guarded(std::string_view where, Callback&& callback) {
  try {
    callback();
  } catch (...) {
    ReportFault(where);
  }
}

}  // namespace zumi
