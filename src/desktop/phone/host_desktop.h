#pragma once

#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/device/android.h"

/// The real desktop around the simulated phone.
namespace zumi::HostDesktop {

/// Such as "he_IL.UTF-8".
std::string LocaleName();
Files::Path PicturesFolder();

/// Starts a program, without a shell, and leaves it running. Throws `DeviceError` when it cannot.
void StartProgram(const std::vector<std::string>& command);

/// Shows a message box and waits for it. True when its positive button was chosen.
bool Ask(const Android::AlertDialog& dialog);

}  // namespace zumi::HostDesktop
