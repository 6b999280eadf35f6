#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/device/device_locale.h"
#include "platform/device/facility.h"

namespace zumi {

/// A file that another app offers through its content provider.
struct ContentUri {
  std::string authority;
  std::string name;
};

/// The Android framework, as the app's activity sees it. A call that fails throws `DeviceError`.
class Android : public Facility<Android> {
 public:
  struct PackageInfo {
    std::string packageName;
    std::vector<std::string> providers;  ///< The class names of its content providers.
  };

  /// Can be cancelled, which like the negative button only closes it.
  struct AlertDialog {
    std::string title;
    std::string message;
    std::string positiveButton;
    std::string negativeButton;
    Ref<Object> owner;  ///< Of `onPositive`.
    std::function<void()> onPositive;
  };

  class Bitmap {
   public:
    enum class Format { Png, Jpeg };

    virtual ~Bitmap() = default;
    virtual bool HasAlpha() const = 0;
    virtual std::string Compress(Format format, int quality) const = 0;
  };

  static constexpr int kImageDecoderApiLevel = 28;

  virtual int ApiLevel() const = 0;
  /// The configuration's first locale. It may hold a legacy language code, such as "iw".
  virtual Locale GetLocale() const = 0;
  /// The activity's private files folder.
  virtual std::string GetFilesDir() const = 0;

  virtual std::vector<PackageInfo> GetInstalledPackages() const = 0;
  /// Nothing for a package that is not installed. Never throws.
  virtual std::optional<PackageInfo> GetPackageInfo(const std::string& packageName) const = 0;
  /// Views `url` in the given app or, without one, in whatever handles it.
  virtual void StartViewIntent(const std::string& url, const std::string& packageName = "") = 0;
  virtual void StartLaunchIntent(const std::string& packageName) = 0;

  virtual void ShowAlertDialog(AlertDialog dialog) = 0;

  /// Opens the file and closes it again.
  virtual void ProbeContent(const ContentUri& uri) const = 0;
  virtual std::string ReadContent(const ContentUri& uri) const = 0;
  /// Creates or replaces the file.
  virtual void WriteContent(const ContentUri& uri, std::string_view bytes) = 0;
  /// Answers how many files it deleted.
  virtual int DeleteContent(const ContentUri& uri) = 0;
  /// As `DeleteContent`, while the file holds `bytes`: one that holds others by now stays.
  virtual int DeleteContentIfHolding(const ContentUri& uri, std::string_view bytes) = 0;
  /// The image decoder, which exists from `kImageDecoderApiLevel` on, and the media store's older one.
  virtual std::unique_ptr<Bitmap> DecodeBitmap(const ContentUri& uri) const = 0;
  virtual std::unique_ptr<Bitmap> GetMediaStoreBitmap(const ContentUri& uri) const = 0;
};

}  // namespace zumi
