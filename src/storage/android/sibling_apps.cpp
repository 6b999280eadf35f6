#include "storage/android/sibling_apps.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/device/android_companion.h"
#include "platform/device/application.h"

namespace zumi {
namespace {

constexpr std::string_view kPackagePrefix = "vev.avudodevo";
/// Published before the prefix was in use.
constexpr std::string_view kOlderPackages[] = {"kids.zumi.firstshapes", "kids.zumi.bathtime", "kids.zumi.peekaboo",
                                               "kids.zumi.littlefarm"};

template <class List>
bool Holds(const List& list, std::string_view item) {
  return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

bool IsSibling(const Android::PackageInfo& package) {
  const std::string& id = package.packageName;
  try {
    return id != Application::Identifier() && Holds(package.providers, PublicFileProvider::kClassName) &&
           (id.starts_with(kPackagePrefix) || Holds(kOlderPackages, id)) &&
           SignatureUtils::Current().ValidateSignature(id);
  } catch (const DeviceError& error) {
    Log::Error("Failed to examine package[{}] Exception[{}]", id, error.what());
    return false;
  }
}

}  // namespace

REGISTER_COMPONENT(AndroidVedoDezuzOnDeviceGetter)

std::vector<std::string> AndroidVedoDezuzOnDeviceGetter::GetZumiAppsOnDeviceNotThis() {
  if (!_zumiAppsOnDeviceNotThis) _zumiAppsOnDeviceNotThis = GetZumiAppsOnDeviceNotThisInternal();
  return *_zumiAppsOnDeviceNotThis;
}

std::vector<std::string> AndroidVedoDezuzOnDeviceGetter::GetZumiAppsOnDeviceNotThisInternal() {
  std::vector<std::string> siblings;
  if (Application::IsEditor()) return siblings;
  try {
    for (const Android::PackageInfo& package : Android::Current().GetInstalledPackages()) {
      if (IsSibling(package)) siblings.push_back(package.packageName);
    }
  } catch (const DeviceError& error) {
    Log::Error("Failed to list the installed packages! Exception[{}]", error.what());
  }
  return siblings;
}

}  // namespace zumi
