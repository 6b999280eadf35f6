#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/phone/device_folder.h"
#include "desktop/phone/launcher.h"
#include "platform/device/application.h"
#include "platform/device/crash_reporter.h"
#include "platform/device/gallery.h"
#include "platform/device/ios_companion.h"
#include "platform/device/store_review.h"

namespace zumi {

class SimulatedCompanion;

/// The phone that the app runs on: while it lives, it serves every interface of platform/device from a folder.
class SimulatedPhone : public Device, public Gallery, public StoreReview, public CrashReporter {
 public:
  struct Options {
    Files::Path deviceFolder;
    Platform platform = Platform::Android;
    std::string locale;  ///< Such as "he_IL". Empty for the phone's own, or else the desktop's.
    std::string packageId;
    std::string productName;
    std::string urlScheme;
    std::vector<std::string> command;  ///< How the phone starts this app for another. Empty keeps the installed one.
    std::string launchUrl;
    bool mayUseDesktop = false;  ///< Whether links, apps and dialogs really open, besides being reported.
    Files::Path galleryFolder;   ///< Empty for "gallery" in the device folder. See `HostDesktop::PicturesFolder`.
  };

  /// Installs the app on the phone. Throws `DeviceError` for a package id that is none.
  explicit SimulatedPhone(Options options);
  ~SimulatedPhone() override;

  /// For `Preferences::Open`.
  Files::Path PreferencesFolder() const { return _app.device.AppFolder(_facts.identifier) / "preferences"; }
  const DeviceFolder& Folder() const { return _app.device; }

  /// With a link's URL, a started app's package id, or a dialog's title and message.
  Event<const std::string&>& OnOpened() { return _launcher.OnOpened; }
  /// With the path of a picture saved to the gallery.
  Event<const std::string&>& OnSaved() { return _onSaved; }

  // What the phone's owner can do.
  void OpenAppByLink(const std::string& url) { Application::OnDeepLink().Raise(url); }
  bool HasDialog() const { return _launcher.HasDialog(); }
  void AnswerDialog(bool isPositive) { _launcher.AnswerDialog(isPositive); }
  void SetLocale(std::string_view name) { _facts.locale = Locale::FromName(name); }
  void SetReachability(Reachability reachability);
  void SetGalleryPermission(Permission permission) { _galleryPermission = permission; }
  const std::map<std::string, std::string>& CrashMetadata() const { return _crashMetadata; }

  const Facts& GetFacts() const override { return _facts; }
  bool OpenUrl(const std::string& url) override { return _launcher.TryOpenLink(url); }
  Permission SaveImage(std::string_view png, const std::string& album, const std::string& fileName) override;
  void RequestReviewFlow(Ref<Object> owner, std::function<void(ErrorCode, ReviewInfo)> onDone) override;
  void LaunchReviewFlow(const ReviewInfo& info, Ref<Object> owner, std::function<void(ErrorCode)> onDone) override;
  void SetUserMetadata(const std::string& key, const std::string& value) override { _crashMetadata[key] = value; }

 private:
  RunningApp _app;
  Facts _facts;
  Launcher _launcher;
  std::unique_ptr<Android> _android;
  std::unique_ptr<SimulatedCompanion> _companion;
  std::unique_ptr<IosCompanion> _ios;

  Files::Path _galleryFolder;
  Permission _galleryPermission = Permission::Granted;
  Event<const std::string&> _onSaved;
  std::map<std::string, std::string> _crashMetadata;
};

}  // namespace zumi
