/*
 * Runs a test's body in a launched app once the storage managers have been made there. The launch
 * methods put the package into the settings under both platforms' identifiers, so one call suits
 * Android and iOS, and give the phone a callback that makes the managers inside the launched
 * process. Launch builds on LaunchAndPlay and adds the wait for readiness.
 */
#include "storage/storage_fixture.h"

#include "storage/android/android_file_manager.h"
#include "storage/android/android_keycain_manager.h"
#include "storage/android/sibling_apps.h"
#include "storage/deep_link_manager.h"
#include "storage/file_manager.h"
#include "storage/ios/native_events_receiver.h"
#include "storage/keychain_manager.h"

namespace zumi {
namespace {

// The fold repeats the whole expression, so each type gets a node of its own, and the comma makes
// them in the order listed.
template <class... Managers>
void Create() {
  (Node::Create("Manager")->AddComponent<Managers>(), ...);
}

void CreateManagers() {
  Create<FileManager>();
  if (Application::IsIOS()) Create<NativeEventsReceiver>();
  if (Application::IsAndroid()) Create<AndroidVedoDezuzOnDeviceGetter, AndroidFileManager, AndroidKeycainManager>();
  Create<DeepLinkManager>();
}

}  // namespace

void StorageTest::LaunchAndPlay(const std::string& package, const std::function<void(Player&)>& body) {
  _phone.options.firstScene = "";
  _phone.settings["androidIdentifier"] = _phone.settings["iosIdentifier"] = package;
  _phone.Launch([&](Player& app) {
    CreateManagers();
    body(app);
  });
}

void StorageTest::LaunchUntilKilled(const std::string& package, const std::function<void()>& beforeManagers) {
  _phone.options.firstScene = "";
  _phone.settings["androidIdentifier"] = _phone.settings["iosIdentifier"] = package;
  _phone.LaunchUntilKilled([&](Player&) {
    beforeManagers();
    CreateManagers();
  });
}

std::vector<std::string> StorageTest::LaunchTogether(const std::vector<std::string>& packages,
                                                     const std::function<std::string(Player&)>& body) {
  _phone.options.firstScene = "";
  _phone.settings.erase("androidIdentifier");
  _phone.settings.erase("iosIdentifier");
  std::vector<std::map<std::string, std::string>> settingsOfEach;
  for (const std::string& package : packages) {
    settingsOfEach.push_back({{"androidIdentifier", package}, {"iosIdentifier", package}});
  }
  return _phone.LaunchTogether(settingsOfEach, [&](Player& app) {
    CreateManagers();
    return body(app);
  });
}

void StorageTest::Launch(const std::string& package, const std::function<void(Player&)>& body) {
  LaunchAndPlay(package, [&](Player& app) {
    // Off Android the condition is true at once and stops short of Instance, since CreateManagers
    // makes that manager only on Android.
    app.WaitUntil([] { return !Application::IsAndroid() || AndroidKeycainManager::Instance->IsReady(); });
    app.Settle();
    body(app);
  });
}

// Call it inside an Android launch: CreateManagers makes the last two managers only there.
void StorageTest::Resume() {
  KeychainManager::OnGameResume();
  FileManager::instance->OnGameResume();
  AndroidVedoDezuzOnDeviceGetter::Instance->OnGameResume();
  AndroidFileManager::Instance->OnGameResume();
}

}  // namespace zumi
