/*
 * Reads and writes the simulated phone's files, where an app counts as installed when its folder
 * holds a manifest that names the same package. App lookups go through Find, including the search
 * by link scheme and the signature check, and they read the disk anew, so changes by other
 * processes are seen. The storage methods do not take a FolderLock, so callers that need turns
 * must hold one themselves.
 */
#include "desktop/phone/device_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace zumi {
namespace {

constexpr const char* kPropertiesFile = "phone.json";
constexpr const char* kManifestFile = "manifest.json";

// Plain ranges keep this to ASCII letters, whatever the locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

template <class Record>
std::optional<Record> ReadRecord(const Files::Path& path) {
  if (!Files::Exists(path)) return std::nullopt;
  std::optional<Record> record = FromJson<Record>(*Files::Read(path));
  if (!record) Log::Warning("[{}] is not a JSON object and is ignored", path.string());
  return record;
}

}  // namespace

FolderLock::FolderLock(const Files::Path& folder)
    : _folder(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (_folder < 0) {
    Log::Warning("[{}] cannot be locked: {}", folder.string(), std::strerror(errno));
    return;
  }
  int result = 0;
  // A signal can interrupt the call before it decides, so it is tried again.
  while ((result = ::flock(_folder, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  // EWOULDBLOCK is the one error that means another holder. Others, such as a file system without
  // locks, count as held, so that the caller can go on.
  _isHeld = result == 0 || errno != EWOULDBLOCK;
}

FolderLock::~FolderLock() {
  if (_folder >= 0) ::close(_folder);
}

bool DeviceFolder::IsPackageId(std::string_view text) {
  const auto isAllowed = [](char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_'; };
  // "com.example.app" passes; an empty text, "1app" and "../app" do not. An id is thus a single
  // folder name and cannot lead out of the apps folder.
  return !text.empty() && IsLetter(text.front()) && std::all_of(text.begin(), text.end(), isAllowed);
}

Files::Path DeviceFolder::AppFolder(const std::string& packageId) const {
  if (!IsPackageId(packageId)) throw DeviceError(fmt::format("[{}] is not a package id", packageId));
  return AppsFolder() / packageId;
}

PhoneProperties DeviceFolder::Properties() const {
  return ReadRecord<PhoneProperties>(_root / kPropertiesFile).value_or(PhoneProperties());
}

Files::Outcome DeviceFolder::SetProperties(const PhoneProperties& properties) const {
  return Files::Write(_root / kPropertiesFile, ToJson(properties));
}

Files::Outcome DeviceFolder::Install(const AppManifest& app) const {
  const Files::Path path = AppFolder(app.packageId) / kManifestFile;
  const std::string text = ToJson(app);
  return *Files::Read(path) == text ? Files::Outcome() : Files::Write(path, text);
}

std::optional<AppManifest> DeviceFolder::Find(const std::string& packageId) const {
  if (!IsPackageId(packageId)) return std::nullopt;
  std::optional<AppManifest> app = ReadRecord<AppManifest>(AppFolder(packageId) / kManifestFile);
  // A folder copied or renamed by hand does not become another app.
  return app && app->packageId == packageId ? app : std::nullopt;
}

std::optional<AppManifest> DeviceFolder::FindByScheme(std::string_view urlScheme) const {
  for (const AppManifest& app : InstalledApps()) {
    // Manifests have an empty scheme by default, so an empty search would otherwise find the first
    // such app.
    if (!urlScheme.empty() && Text::EqualsIgnoringCase(app.urlScheme, urlScheme)) return app;
  }
  return std::nullopt;
}

std::vector<AppManifest> DeviceFolder::InstalledApps() const {
  std::vector<AppManifest> apps;
  // The initializer keeps the listing alive while the loop refers into it.
  for (const auto folders = Files::ListFolders(AppsFolder()); const std::string& folder : *folders) {
    if (std::optional<AppManifest> app = Find(folder)) apps.push_back(std::move(*app));
  }
  return apps;
}

bool RunningApp::Trusts(const std::string& packageId) const {
  const std::optional<AppManifest> other = device.Find(packageId);
  return other && other->signature == manifest.signature;
}

}  // namespace zumi
