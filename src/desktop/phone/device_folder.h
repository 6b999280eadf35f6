#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/describe.h"
#include "platform/core/files.h"
#include "platform/device/android_companion.h"

namespace zumi {

/// What the phone knows about an installed app.
struct AppManifest {
  std::string packageId;
  std::string name;
  std::vector<std::string> providers{std::string(PublicFileProvider::kClassName)};
  std::string signature = "zumi";
  std::string urlScheme;
  /// The program and its arguments; a link is added as the last one. An app without a command cannot be started.
  std::vector<std::string> command;

  DESCRIBE_RECORD(AppManifest, (), packageId, name, providers, signature, urlScheme, command)
};

struct PhoneProperties {
  int apiLevel = 33;
  std::string model = "Zumi Desktop Phone";
  std::string name = "Desktop";
  std::string locale;  ///< Empty for the desktop's.

  DESCRIBE_RECORD(PhoneProperties, (), apiLevel, model, name, locale)
};

/// Keeps other threads and processes from taking the lock on the same folder for as long as it lives. It never waits
/// for one that holds it, since the main thread takes it. A process that ends lets go of its locks, however it ends.
class FolderLock {
 public:
  /// A folder that cannot be opened is warned of, and counts as locked.
  explicit FolderLock(const Files::Path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  /// False while someone else holds it.
  bool IsHeld() const { return _isHeld; }

 private:
  int _folder;
  bool _isHeld = true;
};

/// The simulated phone's storage. It holds no state of its own, so any thread or process may use it.
///
///     phone.json                 the phone's properties; optional
///     apps/<package id>/         manifest.json, preferences/, keychain/, data/, files/SharedFiles/
///     app-group/, keychain/      what apps share on iOS
///     cloud/                     the data and the outbox of the local cloud service
///     editor/                    the apps' data, and what they share, in the editor
class DeviceFolder {
 public:
  explicit DeviceFolder(const Files::Path& root) : _root(std::filesystem::absolute(root)) {}

  /// Letters, digits, dots and underscores, beginning with a letter.
  static bool IsPackageId(std::string_view text);

  const Files::Path& Root() const { return _root; }
  /// These throw `DeviceError` for anything but a package id.
  Files::Path AppFolder(const std::string& packageId) const;
  Files::Path FilesFolder(const std::string& packageId) const { return AppFolder(packageId) / "files"; }
  Files::Path KeychainFolder(const std::string& packageId) const { return AppFolder(packageId) / "keychain"; }
  /// What the apps lock to take turns at choosing the holder of the shared files.
  Files::Path AppsFolder() const { return _root / "apps"; }

  PhoneProperties Properties() const;
  Files::Outcome SetProperties(const PhoneProperties& properties) const;

  Files::Outcome Install(const AppManifest& app) const;
  /// Also deletes everything that the app stored.
  Files::Outcome Uninstall(const std::string& packageId) const { return Files::DeleteFolder(AppFolder(packageId)); }

  std::optional<AppManifest> Find(const std::string& packageId) const;
  std::optional<AppManifest> FindByScheme(std::string_view urlScheme) const;
  /// In order of package id.
  std::vector<AppManifest> InstalledApps() const;

 private:
  Files::Path _root;
};

/// The running app on its phone.
struct RunningApp {
  DeviceFolder device;
  AppManifest manifest;

  /// Whether that app is installed and bears this one's signature.
  bool Trusts(const std::string& packageId) const;
};

}  // namespace zumi
