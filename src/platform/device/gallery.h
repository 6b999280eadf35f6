#pragma once

#include <string>
#include <string_view>

#include "platform/device/facility.h"

namespace zumi {

/// The device's photo gallery.
class Gallery : public Facility<Gallery> {
 public:
  enum class Permission { Denied, Granted, ShouldAsk };

  /// Saves a PNG picture if that is permitted, adding ".png" to the name. Throws `DeviceError` when the save fails.
  virtual Permission SaveImage(std::string_view png, const std::string& album, const std::string& fileName) = 0;
};

}  // namespace zumi
