/*
 * Does the work of the app's Java helpers on device folders: sharing files, loading and saving
 * them in the background, and keeping a keychain in step with those of sibling apps. Calls that
 * touch only the app's own keychain finish before they return, and throw on failure. Slower work
 * goes to `Background::Run`, and reports its end through `NativeMessages`. Those jobs capture
 * copies of the app and the keychain instead of `this`, so they do not depend on the companion's
 * lifetime.
 */
#include "desktop/phone/simulated_companion.h"

#include <algorithm>
#include <mutex>

#include "desktop/phone/simulated_android.h"
#include "platform/core/background.h"
#include "platform/core/log.h"
#include "platform/device/native_messages.h"

namespace zumi {
namespace {

// For background jobs, where no caller is left to catch the error: a refused URI becomes an
// ordinary failed load or save.
std::optional<Files::Path> TryResolve(const RunningApp& caller, const ContentUri& uri) {
  try {
    return ResolveContent(caller, uri);
  } catch (const DeviceError&) {
    return std::nullopt;
  }
}

/// What `result` holds, or a `DeviceError` with the reason it failed.
template <class T>
T OrThrow(Files::Result<T> result) {
  if (!result) throw DeviceError(result.error);
  return std::move(result.value);
}

}  // namespace

ContentUri SimulatedCompanion::GetUriForFile(const std::string& authority, const std::string& file) const {
  // The empty last part gives the folder a closing slash. Without it, a neighbour whose name
  // merely begins with the folder's would match, and the rest would start with a slash. With it,
  // "<folder>/a/b.png" gives "a/b.png".
  const std::string folder = _app.device.FilesFolder(_app.manifest.packageId) / kFolderName / "";
  if (!file.starts_with(folder)) throw DeviceError(fmt::format("[{}] is not in the shared folder", file));
  return {authority, file.substr(folder.size())};
}

std::unique_ptr<PublicFileProvider::HolderLock> SimulatedCompanion::TryLockHolderChoice() const {
  struct Lock : HolderLock {
    explicit Lock(const Files::Path& folder) : held(folder) {}
    FolderLock held;
  };
  // The lock is on the folder that all apps share, so it works between apps. It lasts as long as
  // the returned object, and null means that it was not obtained.
  auto lock = std::make_unique<Lock>(_app.device.AppsFolder());
  return lock->held.IsHeld() ? std::move(lock) : nullptr;
}

std::shared_ptr<const ImageLoaderBridge::Loader> SimulatedCompanion::LoadAsync(const std::string& fileName,
                                                                               const std::string& authority) {
  // The caller and the job share this object, so either may let go of it first. A failed load
  // still finishes, with `loadedData` left as it was made.
  auto loader = std::make_shared<Loader>();
  Background::Run([loader, app = _app, uri = ContentUri{authority, fileName}] {
    if (const std::optional<Files::Path> path = TryResolve(app, uri)) {
      if (auto file = Files::Read(*path)) loader->loadedData = std::move(file.value);
    }
    // Set after the data and before the message, so whoever reacts to the message finds the result
    // in place.
    loader->isFinished = true;
    NativeMessages::Send(NativeMessages::kAsyncTextureLoaded, uri.name);
  });
  return loader;
}

std::shared_ptr<const FileSaverBridge::Saver> SimulatedCompanion::SaveAsync(const std::string& fileName,
                                                                            const std::string& authority,
                                                                            std::string bytes) {
  auto saver = std::make_shared<Saver>();
  Background::Run([saver, app = _app, uri = ContentUri{authority, fileName}, bytes = std::move(bytes)] {
    const std::optional<Files::Path> path = TryResolve(app, uri);
    // A refused URI and a failed write both give false here. The message that follows carries the
    // file name alone, so the outcome must be read from the saver.
    saver->savingResult = path && Files::Write(*path, bytes);
    saver->isFinished = true;
    NativeMessages::Send(NativeMessages::kAsyncFileSaved, uri.name);
  });
  return saver;
}

std::optional<std::string> SimulatedCompanion::GetValue(const std::string& key) const {
  return OrThrow(_keychain.Get(key));
}

// Entries that do not open are not counted, so a keychain full of damaged ones answers false.
bool SimulatedCompanion::CanGetFirstValue() const { return !OrThrow(_keychain.GetAll()).empty(); }

void SimulatedCompanion::ClearAll() {
  if (const Files::Outcome cleared = _keychain.Clear(); !cleared) throw DeviceError(cleared.error);
}

void SimulatedCompanion::SetValue(const std::string& key, const std::string& value, const Packages& siblings) {
  // The value must be in the app's own keychain before it is passed on, because the job reads it
  // from there.
  if (const Files::Outcome stored = _keychain.Set(key, value); !stored) throw DeviceError(stored.error);
  PassOn(key, siblings);
}

bool SimulatedCompanion::Delete(const std::string& key, const Packages& siblings) {
  const bool wasDeleted = OrThrow(_keychain.Delete(key));
  // Siblings are told even when there was nothing to delete here, as they may still hold the key.
  // A failed deletion has thrown before this.
  PassOn(key, siblings);
  return wasDeleted;
}

void SimulatedCompanion::PassOn(const std::string& key, const Packages& siblings) const {
  if (siblings.empty()) return;
  Background::Run([app = _app, keychain = _keychain, key, siblings] {
    // Jobs can overtake each other, so each in turn passes on what the key holds by then.
    static std::mutex turn;
    std::lock_guard lock(turn);
    // If "a" and then "b" are set and the second job runs first, it passes on "b", and the late
    // first job reads "b" again instead of bringing back "a".
    if (const Files::Result<std::optional<std::string>> value = keychain.Get(key); !value) {
      Log::Warning("[{}] is not passed on, since it cannot be read: {}", key, value.error);
    } else {
      for (const std::string& sibling : siblings) {
        if (!app.Trusts(sibling)) continue;
        const SealedStore theirs(app.device.KeychainFolder(sibling));
        // A key that holds nothing by now was deleted, so it is deleted there too. A sibling that
        // fails is logged, and the rest still get their turn.
        const Files::Outcome changed = *value ? theirs.Set(key, **value) : Files::Outcome(theirs.Delete(key));
        if (!changed) Log::Warning("The keychain of [{}] could not be changed: {}", sibling, changed.error);
      }
    }
    // Sent after failures as well, so it says that the attempt is over and not that each sibling
    // has the value. Without siblings there is no job and no message.
    NativeMessages::Send(NativeMessages::kFinishedChangingValue, "");
  });
}

void SimulatedCompanion::TryToGetDataFromExternalApp(const std::string& packageName) {
  if (!_app.Trusts(packageName)) throw DeviceError(fmt::format("[{}] is not a trusted app", packageName));
  Background::Run([ours = _keychain, theirs = SealedStore(_app.device.KeychainFolder(packageName))] {
    const auto entries = theirs.GetAll();
    const auto store = [&](const auto& entry) { return !!ours.Set(entry.first, entry.second); };
    // An empty or unreadable keychain counts as a failed import. Storing stops at the first entry
    // that fails, and those stored before it stay. An entry of the same name in the app's own
    // keychain is replaced.
    const bool isImported = entries && !entries->empty() && std::ranges::all_of(*entries, store);
    NativeMessages::Send(NativeMessages::kGetAllData, isImported ? "True" : "False");
  });
}

}  // namespace zumi
