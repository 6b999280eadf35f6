#pragma once

#include <string>

#include "platform/device/facility.h"

namespace zumi {

class CrashReporter : public Facility<CrashReporter> {
 public:
  /// Sets a value that goes along with any later crash report.
  virtual void SetUserMetadata(const std::string& key, const std::string& value) = 0;
};

}  // namespace zumi
