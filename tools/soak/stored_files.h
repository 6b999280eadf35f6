#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

/// A look at a simulated phone's storage from outside, while no app runs on it. Nothing here changes it.
namespace zumi::soak::StoredFiles {

using Path = std::filesystem::path;

/// Sorted and relative to `device`, without the temporary files of writes that were cut off.
std::vector<Path> List(const Path& device);
/// Throws for a file that was left half written.
void ExpectNoneTorn(const Path& device);

/// The numbers of the events that wait in the app's queue, and of those that the local service has.
std::set<std::int64_t> WaitingEvents(const Path& device);
std::set<std::int64_t> DeliveredEvents(const Path& device);
/// How many devices and users the local service has given out.
std::int64_t Registrations(const Path& device);

}  // namespace zumi::soak::StoredFiles
