#pragma once

#include "desktop/phone/device_folder.h"
#include "desktop/phone/launcher.h"
#include "platform/device/android.h"

namespace zumi {

/// The file that a content URI names for `caller`. The provider throws `DeviceError` for a caller with another
/// signature, and for a name that leaves its folder. Any thread may ask.
Files::Path ResolveContent(const RunningApp& caller, const ContentUri& uri);

/// The Android framework over the device folder.
class SimulatedAndroid : public Android {
 public:
  SimulatedAndroid(RunningApp app, int apiLevel, Launcher& launcher)
      : _app(std::move(app)), _apiLevel(apiLevel), _launcher(launcher) {}

  int ApiLevel() const override { return _apiLevel; }
  Locale GetLocale() const override;
  std::string GetFilesDir() const override { return _app.device.FilesFolder(_app.manifest.packageId); }

  std::vector<PackageInfo> GetInstalledPackages() const override;
  std::optional<PackageInfo> GetPackageInfo(const std::string& packageName) const override;
  void StartViewIntent(const std::string& url, const std::string& packageName) override {
    _launcher.OpenLink(url, packageName);
  }
  void StartLaunchIntent(const std::string& packageName) override { _launcher.StartApp(packageName); }

  void ShowAlertDialog(AlertDialog dialog) override { _launcher.ShowDialog(std::move(dialog)); }

  void ProbeContent(const ContentUri& uri) const override;
  std::string ReadContent(const ContentUri& uri) const override;
  void WriteContent(const ContentUri& uri, std::string_view bytes) override;
  int DeleteContent(const ContentUri& uri) override;
  int DeleteContentIfHolding(const ContentUri& uri, std::string_view bytes) override;
  std::unique_ptr<Bitmap> DecodeBitmap(const ContentUri& uri) const override;
  std::unique_ptr<Bitmap> GetMediaStoreBitmap(const ContentUri& uri) const override;

 private:
  RunningApp _app;
  int _apiLevel;
  Launcher& _launcher;
};

}  // namespace zumi
