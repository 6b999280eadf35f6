#pragma once

#include <string>
#include <vector>

#include "platform/core/files.h"

/// The real desktop around the simulated phone.
namespace zumi::HostDesktop {

/// Such as "he_IL.UTF-8".
std::string LocaleName();
Files::Path PicturesFolder();

/// Starts a program, without a shell, and leaves it running. Throws `DeviceError` when it cannot.
void StartProgram(const std::vector<std::string>& command);

}  // namespace zumi::HostDesktop
