/*
 * Finds out whether the device or the build differs from what was last recorded, and queues an
 * event for each that does. Each check loads its stored record, stops if that is still current,
 * and otherwise creates the event and stores a fresh record. The device record lies in a shared
 * text file and the build record in the preferences, while a keychain mark remembers that the
 * device was once reported as new.
 */
#include "cloud/analytics/change_tracking_manager.h"

#include "cloud/analytics/analytics_files.h"
#include "cloud/analytics/event_data_factory.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "localisation/localization_info.h"
#include "platform/device/application.h"
#include "shell/settings/app_settings.h"
#include "shell/utils/loading.h"
#include "shell/utils/preferences.h"
#include "shell/utils/timers.h"
#include "storage/file_manager.h"
#include "storage/keychain_manager.h"

namespace zumi {

DeviceInfo DeviceInfo::CreateSynced() {
  const LocalizationInfo::Codes codes = LocalizationInfo::GetLanguageCodeAndCountryCode();
  return {Application::OperatingSystem(), codes.languageCode, codes.countryCode, Utils::GetLocalTimeZoneDSTOffset()};
}

GameInfo GameInfo::CreateSynced() {
  return {AppSettings::Current().main.bundleVersionCode, ZumiCloudManager::ZUMICORE_VERSION};
}

namespace ChangeTrackingManager {
namespace {

std::string DeviceInfoKey() { return Utils::GetKeyForEnvironment(SharedKeys::DEVICE_INFO); }
std::string GameInfoKey() { return Utils::GetKeyForEnvironment(LocalKeys::GAME_INFO); }

auto LoadDeviceInfo() { return Utils::TryLoadSerializableClassFromSharedTextFile<DeviceInfo>(DeviceInfoKey()); }
auto LoadGameInfo() { return Utils::TryLoadSerializableClassFromPreferences<GameInfo>(GameInfoKey()); }

void SaveDeviceInfo() {
  FileManager::instance->SaveSharedTextFile(DeviceInfoKey(), ToJson(DeviceInfo::CreateSynced()));
}
void SaveGameInfo() { Preferences::SetString(GameInfoKey(), ToJson(GameInfo::CreateSynced())); }

void TrackDevice() {
  const std::optional<DeviceInfo> known = LoadDeviceInfo();
  if (known && known->IsSynced()) return;
  // Only a device with neither record nor mark is new. A lost record with the mark still in the
  // keychain counts as modified, as does a record that is out of date.
  const bool isNew = !known && KeychainManager::GetString(KeychainKeys::DEVICE_NEW) != "1";
  isNew ? EventDataFactory::CreateDeviceNew() : EventDataFactory::CreateDeviceModified();
  // What is not kept has been logged by its store, and the device is tracked again at the next start.
  SaveDeviceInfo();
  if (isNew) KeychainManager::SetString(KeychainKeys::DEVICE_NEW, "1");
}

void TrackBuild() {
  const std::optional<GameInfo> known = LoadGameInfo();
  if (known && known->IsSynced()) return;
  // No stored record means an install, an outdated one an update.
  known ? EventDataFactory::CreateDownloadUpdate() : EventDataFactory::CreateDownloadInstall();
  SaveGameInfo();
}

}  // namespace

void AddEventsIfNeeded() {
  TrackDevice();
  TrackBuild();
}

// The keychain mark stays, so the next check reports the device as modified rather than new, but
// the build as installed again.
void DeleteAllData() {
  FileManager::instance->DeleteSharedTextFile(DeviceInfoKey(), true);
  Preferences::DeleteKey(GameInfoKey());
}

std::string GetLog() {
  // A mark that is not there shows as empty brackets, and a missing record adds no text.
  std::string log = "DeviceNew[" + KeychainManager::GetString(KeychainKeys::DEVICE_NEW).value_or("") + "]";
  if (const auto device = LoadDeviceInfo()) log += "\n" + AnalyticsFiles::Indented(ToJson(*device));
  if (const auto game = LoadGameInfo()) log += "\n" + AnalyticsFiles::Indented(ToJson(*game));
  return log;
}

}  // namespace ChangeTrackingManager
}  // namespace zumi
