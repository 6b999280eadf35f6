#pragma once

#include <string>

#include "platform/core/describe.h"

namespace zumi {

/// What can change about a device.
struct DeviceInfo {
  static DeviceInfo CreateSynced();
  bool IsSynced() const { return *this == CreateSynced(); }
  bool operator==(const DeviceInfo&) const = default;

  std::string system;
  std::string language;
  std::string country;
  std::string timezone;

  DESCRIBE_RECORD(DeviceInfo, (), system, language, country, timezone)
};

/// What an update of the app changes.
struct GameInfo {
  static GameInfo CreateSynced();
  bool IsSynced() const { return *this == CreateSynced(); }
  bool operator==(const GameInfo&) const = default;

  int buildNumber = 0;
  int zumicoreVersion = 0;

  DESCRIBE_RECORD(GameInfo, (), buildNumber, zumicoreVersion)
};

/// Reports a new or changed device, once for all the maker's apps on it, and this app's installation and updates.
namespace ChangeTrackingManager {

namespace KeychainKeys {
inline constexpr char DEVICE_NEW[] = "ZumiCore_Analytics_ChangeTracking_DeviceNew";
}
namespace SharedKeys {
inline constexpr char DEVICE_INFO[] = "ZumiCore_Analytics_ChangeTracking_DeviceInfo";
}
namespace LocalKeys {
inline constexpr char GAME_INFO[] = "ZumiCore_Analytics_ChangeTracking_GameInfo";
}

void AddEventsIfNeeded();
/// Forgets both records. The device still does not count as new.
void DeleteAllData();
std::string GetLog();

}  // namespace ChangeTrackingManager
}  // namespace zumi
