#pragma once

#include "desktop/simulated_phone.h"
#include "platform/media/texture.h"
#include "support/harness.h"

namespace zumi {

/// A phone on which any of the maker's apps can be launched with only the storage managers in it.
class StorageTest : public testing::Test {
 protected:
  static constexpr const char* kFirst = "vev.avudodevo.first";
  static constexpr const char* kSecond = "vev.avudodevo.second";
  static constexpr const char* kThird = "vev.avudodevo.third";
  static constexpr Platform kPlatforms[] = {Platform::Android, Platform::IOS, Platform::Editor};

  /// `body` begins before the managers' first frame.
  void LaunchAndPlay(const std::string& package, const std::function<void(Player&)>& body);
  /// `body` begins when the keychain is ready and nothing is pending.
  void Launch(const std::string& package, const std::function<void(Player&)>& body);
  /// Launches the apps at the same moment, and makes their managers at once. Gives what each body returns.
  std::vector<std::string> LaunchTogether(const std::vector<std::string>& packages,
                                          const std::function<std::string(Player&)>& body);
  /// `beforeManagers` arranges for the launch to be killed by SIGKILL while the managers are made.
  void LaunchUntilKilled(const std::string& package, const std::function<void()>& beforeManagers);
  /// What the life-cycle listener does for storage.
  static void Resume();

  static std::string Png(Color color) { return Pixels::Filled({8, 4}, color).EncodePng(); }

  TestPhone _phone;
  DeviceFolder _device{_phone.Folder()};
};

MATCHER_P(Shows, color, "") {
  if (!arg || arg->Size() != Vec2i(8, 4)) return false;
  const Color seen = arg->ReadPixels()->At(3, 2);
  return std::abs(seen.r - color.r) + std::abs(seen.g - color.g) + std::abs(seen.b - color.b) +
             std::abs(seen.a - color.a) <
         0.05f;
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kSheerBlue{0, 0, 1, 0.5f};

}  // namespace zumi
