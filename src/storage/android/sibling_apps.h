#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace zumi {

/// Finds the maker's other apps on the device that are trusted with the shared files and the keychain.
class AndroidVedoDezuzOnDeviceGetter : public Component {
 public:
  static inline Ref<AndroidVedoDezuzOnDeviceGetter> Instance;

  /// Their package ids, in the package manager's order. The device is scanned at most once between two resumes.
  std::vector<std::string> GetZumiAppsOnDeviceNotThis();
  static std::vector<std::string> GetZumiAppsOnDeviceNotThisInternal();
  void OnGameResume() { _zumiAppsOnDeviceNotThis.reset(); }

 private:
  void OnCreate() override { BecomeSingleInstance(Instance); }

  std::optional<std::vector<std::string>> _zumiAppsOnDeviceNotThis;

  DESCRIBE(AndroidVedoDezuzOnDeviceGetter, Component)
};

inline std::vector<std::string> SiblingApps() {
  return AndroidVedoDezuzOnDeviceGetter::Instance->GetZumiAppsOnDeviceNotThis();
}

}  // namespace zumi
