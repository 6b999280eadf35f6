#pragma once

#include <optional>
#include <string>

#include "desktop/phone/device_folder.h"
#include "platform/core/event.h"
#include "platform/device/android.h"

namespace zumi {

/// Everything that the phone opens in front of the app: web pages, other apps, and dialogs. What cannot be opened
/// throws `DeviceError`.
class Launcher : public Object {
 public:
  Launcher(DeviceFolder device, bool mayUseDesktop) : _device(std::move(device)), _mayUseDesktop(mayUseDesktop) {}

  /// In the given app; without one, a web page in the desktop's browser and any other link in the app of its scheme.
  void OpenLink(const std::string& url, const std::string& packageId = "");
  /// As `OpenLink`, but a failure is only logged.
  bool TryOpenLink(const std::string& url);
  void StartApp(const std::string& packageId);

  void ShowDialog(Android::AlertDialog dialog);
  bool HasDialog() const { return _dialog.has_value(); }
  /// Closes the dialog, if one is open, by its positive button or else by cancelling it.
  void AnswerDialog(bool isPositive);

  /// With a link's URL, a started app's package id, or a dialog's title and message.
  Event<const std::string&> OnOpened;

 private:
  void Start(const AppManifest& app, const std::string& link);

  DeviceFolder _device;
  bool _mayUseDesktop;
  std::optional<Android::AlertDialog> _dialog;
};

}  // namespace zumi
