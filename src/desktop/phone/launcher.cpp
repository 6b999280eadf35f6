/*
 * Resolves a link, a package id or a dialog to something the desktop can show, and raises
 * `OnOpened` once that has worked. A link becomes a browser page or an installed app, and `Start`
 * runs the app's command with the link as its last argument. `_mayUseDesktop` holds back just the
 * program and the dialog's window, so lookups, errors and events stay the same without a desktop.
 */
#include "desktop/phone/launcher.h"

#include "desktop/phone/alert_dialog_view.h"
#include "desktop/phone/host_desktop.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/net/http.h"

namespace zumi {
namespace {

std::string SchemeOf(const std::string& url) {
  const std::size_t colon = url.find(':');
  return colon == url.npos ? "" : url.substr(0, colon);
}

}  // namespace

void Launcher::OpenLink(const std::string& url, const std::string& packageId) {
  const std::string scheme = SchemeOf(url);
  if (packageId.empty() && !Http::HostOf(url).empty()) {
    if (_mayUseDesktop) HostDesktop::StartProgram({"xdg-open", Http::ReachableUrl(url)});
  } else {
    const std::optional<AppManifest> app = packageId.empty() ? _device.FindByScheme(scheme) : _device.Find(packageId);
    // The scheme must fit even when the package was named. An empty one is refused on its own,
    // because it would equal the empty `urlScheme` of an app that declares none.
    if (!app || scheme.empty() || !Text::EqualsIgnoringCase(app->urlScheme, scheme)) {
      throw DeviceError(fmt::format("No installed app handles scheme[{}] package[{}]", scheme, packageId));
    }
    Start(*app, url);
  }
  OnOpened.Raise(url);
}

bool Launcher::TryOpenLink(const std::string& url) {
  try {
    OpenLink(url);
    return true;
  } catch (const DeviceError& error) {
    Log::Error("A link could not be opened: {}", error.what());
    return false;
  }
}

void Launcher::StartApp(const std::string& packageId) {
  const std::optional<AppManifest> app = _device.Find(packageId);
  if (!app) throw DeviceError(fmt::format("The package [{}] is not installed", packageId));
  Start(*app, "");
  OnOpened.Raise(packageId);
}

void Launcher::Start(const AppManifest& app, const std::string& link) {
  if (app.command.empty()) throw DeviceError(fmt::format("The package [{}] cannot be started", app.packageId));
  std::vector<std::string> command = app.command;
  if (!link.empty()) command.push_back(link);
  if (_mayUseDesktop) HostDesktop::StartProgram(command);
}

void Launcher::ShowDialog(Android::AlertDialog dialog) {
  _dialog = std::move(dialog);
  OnOpened.Raise(_dialog->title + ": " + _dialog->message);
  if (!_mayUseDesktop) return;
  AlertDialogView::Show(*_dialog, [self = Ref<Launcher>(this)](bool isPositive) {
    if (self) self->AnswerDialog(isPositive);
  });
}

void Launcher::AnswerDialog(bool isPositive) {
  // The dialog is taken out before its callback runs, so the callback can show another one and a
  // second answer finds nothing. A button whose owner is gone does nothing.
  const std::optional<Android::AlertDialog> dialog = std::exchange(_dialog, std::nullopt);
  if (dialog && isPositive && dialog->owner && dialog->onPositive) Guarded("a dialog's button", dialog->onPositive);
}

}  // namespace zumi
