#include "app/app.h"

#include <malloc.h>

#include <future>

#include "cloud/account/user.h"
#include "desktop/phone/host_desktop.h"
#include "desktop/simulated_phone.h"
#include "desktop/window.h"
#include "platform/core/background.h"
#include "platform/core/codec.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/engine.h"
#include "platform/media/audio.h"
#include "platform/net/http.h"
#include "platform/scene/scenes.h"
#include "service/cloud_service.h"
#include "shell/settings/app_settings.h"

namespace zumi {
namespace {

constexpr float kScreenDpi = 320;

/// Once a large block has been freed, the allocator would keep the likes of it for reuse, apart for each thread: after
/// a few scenes, 100 MiB of pictures that are gone. With fixed limits they go back to the system.
void ReturnLargeBlocksWhenFreed() {
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
  mallopt(M_TRIM_THRESHOLD, 2 << 20);
}

SimulatedPhone::Options PhoneOptions(const Options& options, const GameSettings& game, Program program) {
  SimulatedPhone::Options phone{
      .deviceFolder = std::filesystem::absolute(options.device),
      .platform = options.platform,
      .locale = options.locale,
      .packageId = options.platform == Platform::IOS ? game.iosIdentifier : game.androidIdentifier,
      .productName = game.productName,
      .urlScheme = game.schemeUrl,
      .launchUrl = options.link};
  if (program == Program::Game) {
    phone.mayUseDesktop = true;
    phone.galleryFolder = HostDesktop::PicturesFolder();
    phone.command = {std::filesystem::read_symlink("/proc/self/exe"), "--device", phone.deviceFolder};
    if (!options.settings.empty()) {
      phone.command.insert(phone.command.end(), {"--settings", std::filesystem::absolute(options.settings)});
    }
  }
  return phone;
}

/// The game is playable without it, so a failure is only logged.
std::unique_ptr<CloudService> StartLocalService(const DeploymentSettings& deployment, const DeviceFolder& device) {
  try {
    return std::make_unique<CloudService>(CloudService::Options{.dataFolder = device.Root() / "cloud",
                                                                .publicJwtPassphrase = deployment.publicJwtPassphrase,
                                                                .deviceJwtPassphrase = deployment.deviceJwtPassphrase,
                                                                .keepsPort = true,
                                                                .baseUrl = DeploymentSettings::kLocalServiceHost});
  } catch (const std::exception& error) {
    Log::Error("The local cloud service did not start: {}", error.what());
    return nullptr;
  }
}

/// Once the first picture is drawn, a worker deletes what writes that a kill cut short have left in `folders`. The
/// writes of an app that still runs, such as a sibling on the same phone, are kept.
void RemoveLeftoverWritesSoon(std::vector<Files::Path> folders) {
  Engine::OnFirstPicture.Subscribe(Object::Forever(), [folders = std::move(folders)] {
    Background::Run([folders] {
      std::size_t removed = 0;
      for (const Files::Path& folder : folders) removed += Files::RemoveLeftovers(folder);
      if (removed > 0) Log::Info("Removed {} files that writes cut short had left", removed);
    });
  });
}

}  // namespace

App::App(const Options& options, Program program) {
  ReturnLargeBlocksWhenFreed();
  if (Resources::Roots().empty()) Resources::AddShippedRoots();
  const AppSettings& settings = AppSettings::Load(options.settings);
  Screen::Configure(options.screen, kScreenDpi);
  Scenes::SetBuildOrder(ReadAs<std::vector<std::string>>(Resources::LoadYaml("Settings/BuildOrder")));
  _firstScene = options.firstScene.value_or(Scenes::NameAt(0));
  const SimulatedPhone::Options phone = PhoneOptions(options, settings.main, program);
  _phone = std::make_unique<SimulatedPhone>(phone);
  // Of a gallery on the desktop, only the album is the app's.
  _writtenFolders = {phone.deviceFolder};
  if (!phone.galleryFolder.empty() && !settings.main.productName.empty())
    _writtenFolders.push_back(phone.galleryFolder / settings.main.productName);
  Preferences::Open(_phone->PreferencesFolder());

  // The shipped catalogue, and whatever an earlier run has stored, name the local service even when it does not run.
  // Left unmapped, that name would reach whichever program listens on this computer's port 80.
  const DeploymentSettings& deployment = settings.deployment;
  deployment.CheckCloudHost(ChosenEnvironment());
  if (deployment.UsesLocalService()) {
    _localService = StartLocalService(deployment, _phone->Folder());
    Http::MapHost(DeploymentSettings::kLocalServiceHost, _localService ? _localService->Url() : "");
  } else {
    Http::MapHost(DeploymentSettings::kLocalServiceHost, deployment.CloudHost(ChosenEnvironment()));
  }
}

App::~App() = default;

void App::Start() {
  RemoveLeftoverWritesSoon(_writtenFolders);
  if (_localService && _localService->HasBegunAnew()) User::ForgetIdentityAtNextSetUp();
  if (_firstScene.empty()) return;
  Scenes::Load(_firstScene);
  Scenes::ApplyChanges();
}

int PlayInWindow(const Options& options) {
  // Opening the window takes most of a start and needs nothing of the app, which is therefore set up meanwhile.
  // Settings that cannot be used end the run before its first frame, as a bad option does.
  std::future<std::unique_ptr<App>> setUp =
      std::async(std::launch::async, [&options] { return std::make_unique<App>(options, Program::Game); });
  std::unique_ptr<App> app;
  std::exception_ptr unusable;
  int exitCode = EXIT_FAILURE;
  try {
    exitCode = RunInWindow({.screen = options.screen, .icon = "Icons/app_icon", .fullscreen = options.fullscreen}, [&] {
      try {
        app = setUp.get();
      } catch (...) {
        unusable = std::current_exception();
        return Engine::Quit();
      }
      // Before the app starts its work: the sound library is configured through the environment, which must not
      // change once the app's requests and workers may be reading it.
      Audio::Open(Audio::Output::Device);
      app->Start();
    });
  } catch (const std::exception& error) {
    // Where no window opens, the app never starts; settings that cannot be used are still what is told, and alone.
    setUp.get();
    Log::Error("{}", error.what());
  }
  if (unusable) std::rethrow_exception(unusable);
  return exitCode;
}

}  // namespace zumi
