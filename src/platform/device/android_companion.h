#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/android.h"

// The maker's own classes on the native side of each Android app. They answer later through `NativeMessages`, and a
// call that fails throws `DeviceError`.
namespace zumi {

/// Offers the holder's folder of shared files to the maker's other apps.
class PublicFileProvider : public Facility<PublicFileProvider> {
 public:
  static constexpr std::string_view kClassName = "viv.idadururi.derarer.PublicFileProvider";
  static constexpr std::string_view kFolderName = "SharedFiles";
  static constexpr std::string_view kAuthoritySuffix = ".publicfileprovider";

  /// Held by one of the maker's apps on the phone at a time.
  class HolderLock {
   public:
    virtual ~HolderLock() = default;
  };

  /// `file` lies in this app's own shared folder; the URI names the same file in the folder of `authority`.
  virtual ContentUri GetUriForFile(const std::string& authority, const std::string& file) const = 0;
  /// Nothing while another app holds the lock: this never waits for it. While an app holds it, it alone may look for
  /// the holder of the shared files and claim them, so that however many apps start at once, one of them holds them.
  virtual std::unique_ptr<HolderLock> TryLockHolderChoice() const = 0;
};

class SignatureUtils : public Facility<SignatureUtils> {
 public:
  /// Whether the package was signed by whoever signed this app.
  virtual bool ValidateSignature(const std::string& packageName) const = 0;
};

/// Reads a shared file away from the main thread.
class ImageLoaderBridge : public Facility<ImageLoaderBridge> {
 public:
  struct Loader {
    std::atomic<bool> isFinished = false;
    std::optional<std::string> loadedData;  ///< To be read once finished; nothing after a failure.
  };

  /// Answers with `NativeMessages::kAsyncTextureLoaded` and the file name.
  virtual std::shared_ptr<const Loader> LoadAsync(const std::string& fileName, const std::string& authority) = 0;
};

/// Writes a shared file away from the main thread.
class FileSaverBridge : public Facility<FileSaverBridge> {
 public:
  struct Saver {
    std::atomic<bool> isFinished = false;
    bool savingResult = false;  ///< To be read once finished.
  };

  /// Answers with `NativeMessages::kAsyncFileSaved` and the file name.
  virtual std::shared_ptr<const Saver> SaveAsync(const std::string& fileName, const std::string& authority,
                                                 std::string bytes) = 0;
};

/// This app's copy of the keychain that the maker's apps keep in step.
class KeychainApi : public Facility<KeychainApi> {
 public:
  using Packages = std::vector<std::string>;

  /// Nothing for a value that is not there or is gone; throws `DeviceError` where the copy cannot be read now.
  virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
  /// Both pass the change on to `siblings` and, if there are any, then send `NativeMessages::kFinishedChangingValue`.
  virtual void SetValue(const std::string& key, const std::string& value, const Packages& siblings) = 0;
  virtual bool Delete(const std::string& key, const Packages& siblings) = 0;

  /// Whether there is stored data and it can be read. False means none, or gone; a copy that cannot be read now throws
  /// `DeviceError`, for it may well be whole.
  virtual bool CanGetFirstValue() const = 0;
  virtual void ClearAll() = 0;
  /// Copies a sibling's values, and answers with `NativeMessages::kGetAllData` and "True" or "False".
  virtual void TryToGetDataFromExternalApp(const std::string& packageName) = 0;
};

}  // namespace zumi
