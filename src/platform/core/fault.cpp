/*
 * Recovers the current exception's text by rethrowing it, then logs one fault line.
 */
#include "platform/core/fault.h"

#include <exception>
#include <string>

#include <boost/core/demangle.hpp>

#include "platform/core/log.h"

namespace zumi {

void ReportFault(std::string_view where, const std::type_info* in) {
  std::string what = "unknown exception";
  try {
    // Works only inside a handler: with no exception in flight, this ends the process.
    throw;
  } catch (const std::exception& exception) {
    what = exception.what();
  } catch (...) {
  }
  const std::string owner = in ? " of " + boost::core::demangle(in->name()) : "";
  Log::Write(Log::Level::Fault, fmt::format("Fault in {}{}: {}", where, owner, what));
}

}  // namespace zumi
