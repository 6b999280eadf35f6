/*
 * Sets up a simulated phone around one app: it installs the app in the device folder, gathers the
 * facts that the app can ask for, and builds the Android or iOS services that fit the platform.
 * The order matters, since the launcher, the gallery and the services all work from the installed
 * app, and the data folder is made last. After that it answers for reachability, the gallery and
 * store reviews. Review answers go through the main thread's queue, while pictures are saved at
 * once.
 */
#include "desktop/simulated_phone.h"

#include "desktop/phone/host_desktop.h"
#include "desktop/phone/simulated_android.h"
#include "desktop/phone/simulated_companion.h"
#include "desktop/phone/simulated_ios.h"
#include "platform/core/background.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/native_messages.h"

namespace zumi {
namespace {

/// A link goes to the first app with its scheme, so another app with this one's takes its links, or loses them.
void WarnOfSharedScheme(const DeviceFolder& device, const AppManifest& app) {
  // An app without a scheme takes no links, and would otherwise seem to share its empty scheme
  // with others that have none.
  if (app.urlScheme.empty()) return;
  std::vector<std::string> others;
  for (const AppManifest& other : device.InstalledApps()) {
    // The app is installed by now and so is in this list itself, which is why its own package is
    // skipped. Case is ignored, as it is when a link is opened.
    if (other.packageId != app.packageId && Text::EqualsIgnoringCase(other.urlScheme, app.urlScheme)) {
      others.push_back(other.packageId);
    }
  }
  if (others.empty()) return;
  Log::Warning(
      "[{}] and [{}] have the same scheme [{}], so its links go to [{}] alone; give each app its own schemeUrl",
      app.packageId, Text::Join(others, "], ["), app.urlScheme,
      device.FindByScheme(app.urlScheme).value_or(app).packageId);
}

/// Like any update of an app, a later start keeps the signature and the providers it was installed with.
RunningApp Install(const SimulatedPhone::Options& options) {
  const DeviceFolder device(options.deviceFolder);
  // A first start begins with nothing but the package id. The name is then always replaced, while
  // an empty scheme or command in the options leaves the installed one as it is.
  AppManifest app = device.Find(options.packageId).value_or(AppManifest{options.packageId});
  app.name = options.productName;
  if (!options.urlScheme.empty()) app.urlScheme = options.urlScheme;
  if (!options.command.empty()) app.command = options.command;
  // A failed installation is logged without stopping the phone, which goes on with the manifest in
  // memory.
  if (const Files::Outcome installed = device.Install(app); !installed) {
    Log::Error("The app could not be installed in [{}]: {}", device.Root().string(), installed.error);
  }
  WarnOfSharedScheme(device, app);
  return {device, app};
}

Locale ChooseLocale(const std::string& asked, const std::string& phones) {
  // The first name that is not empty wins: the one asked for, then the phone's own, then the
  // desktop's. With nothing asked for and "he_IL" on the phone, the desktop is not consulted.
  return Locale::FromName(!asked.empty() ? asked : !phones.empty() ? phones : HostDesktop::LocaleName());
}

}  // namespace

// The launcher and the default gallery folder are taken from `_app`, so the installation has to
// come first.
SimulatedPhone::SimulatedPhone(Options options)
    : _app(Install(options)),
      _launcher(_app.device, options.mayUseDesktop),
      _galleryFolder(options.galleryFolder.empty() ? _app.device.Root() / "gallery" : options.galleryFolder) {
  const PhoneProperties properties = _app.device.Properties();
  _facts = {.platform = options.platform,
            .identifier = options.packageId,
            .productName = options.productName,
            .launchUrl = options.launchUrl,
            .model = properties.model,
            .name = properties.name,
            .locale = ChooseLocale(options.locale, properties.locale)};

  // At most one platform's services are made and the other pointers stay null, which
  // `SetReachability` relies on. The editor gets none, just a folder of its own.
  switch (options.platform) {
    case Platform::Android:
      _facts.operatingSystem = fmt::format("Android (simulated) / API-{}", properties.apiLevel);
      _facts.persistentDataPath = _app.device.AppFolder(options.packageId) / "data";
      _android = std::make_unique<SimulatedAndroid>(_app, properties.apiLevel, _launcher);
      _companion = std::make_unique<SimulatedCompanion>(_app);
      break;
    case Platform::IOS:
      _facts.operatingSystem = "iOS (simulated) 16";
      // This is the path as iOS names it, such as "/var/mobile/apps/<package>/data". It leads into
      // the device folder only once `SimulatedIos` has mounted that prefix, so the object must
      // exist before the folder is created below.
      _facts.persistentDataPath = SimulatedIos::DevicePath("apps/" + options.packageId + "/data");
      _ios = std::make_unique<SimulatedIos>(_app.device, _launcher);
      break;
    case Platform::Editor:
      _facts.operatingSystem = "Linux";
      _facts.persistentDataPath = _app.device.Root() / "editor" / options.packageId;
      break;
  }
  // A folder that cannot be made fails each write into it, and each of those tells.
  Files::CreateFolder(_facts.persistentDataPath);
}

// Defined here, where the simulated classes are complete, as deleting them through their pointers
// requires.
SimulatedPhone::~SimulatedPhone() = default;

void SimulatedPhone::SetReachability(Reachability reachability) {
  // Indexed by the value of `Reachability`, so the names must keep the order and number of its
  // values.
  constexpr const char* kIosNames[] = {"NotReachable", "ReachableViaWWAN", "ReachableViaWiFi"};
  _facts.reachability = reachability;
  if (_ios) NativeMessages::Send(NativeMessages::kReachabilityChanged, kIosNames[static_cast<int>(reachability)]);
}

Gallery::Permission SimulatedPhone::SaveImage(std::string_view png, const std::string& album,
                                              const std::string& fileName) {
  // Without permission nothing is written and no event is raised; the caller just gets the
  // permission back.
  if (_galleryPermission != Permission::Granted) return _galleryPermission;
  // Album "Trips" and file "beach" give "Trips/beach.png", and a name that already ends in ".png"
  // keeps it. The ending is compared with its case, so "beach.PNG" becomes "beach.PNG.png".
  const std::string name = Files::Path(album) / (fileName.ends_with(".png") ? fileName : fileName + ".png");
  const std::string path = _galleryFolder / name;
  // The album and the file name are checked together, since either could lead out of the gallery.
  // A refusal is reported in the same way as a failed write.
  const Files::Outcome saved =
      Files::StaysInside(name) ? Files::Write(path, png) : Files::Outcome{"Outside the gallery"};
  if (!saved) throw DeviceError(fmt::format("The picture [{}] could not be saved: {}", path, saved.error));
  _onSaved.Raise(path);
  return Permission::Granted;
}

// This phone has no store app, so a review always fails and the app falls back on the store's page.
void SimulatedPhone::RequestReviewFlow(Ref<Object> owner, std::function<void(ErrorCode, ReviewInfo)> onDone) {
  // Posted so that the answer comes through the main thread's queue, as it would from a real
  // request. The owner is checked when the job runs, because it may be gone by then.
  MainThread::Post([owner, onDone] {
    if (owner) onDone(ErrorCode::ErrorRequestingFlow, {});
  });
}

void SimulatedPhone::LaunchReviewFlow(const ReviewInfo&, Ref<Object> owner, std::function<void(ErrorCode)> onDone) {
  // Fails whatever review info it is given, and skips the callback if the owner is gone.
  MainThread::Post([owner, onDone] {
    if (owner) onDone(ErrorCode::ErrorLaunchingFlow);
  });
}

}  // namespace zumi
