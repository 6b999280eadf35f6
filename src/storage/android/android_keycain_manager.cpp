#include "storage/android/android_keycain_manager.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/android_companion.h"
#include "platform/device/native_messages.h"
#include "platform/device/preferences.h"
#include "storage/android/companion_wait.h"
#include "storage/android/sibling_apps.h"
#include "storage/keychain_manager.h"

namespace zumi {
namespace {

constexpr const char* HAVE_DATA = "ZumiCore_AndroidKeychain_HaveData";
constexpr const char* SYNCED_DATA_FLAG = "ZumiCore_AndroidKeychain_SyncedDataFlag";

constexpr int kResyncApiLevel = 30;
constexpr double kUnreadableRetrySeconds = 1;
constexpr const char* kResyncedKeys[] = {"user_token",      "device_token",        "user_jwt_passphrase",
                                         "user_sign_state", "device_token_salt",   "email",
                                         "password",        "total_devices_count", "active_devices_count"};

/// The companion keeps these for itself.
constexpr std::string_view kReservedPrefixes[] = {"type!", "aes!"};

}  // namespace

REGISTER_COMPONENT(AndroidKeycainManager)

KeychainApi& AndroidKeycainManager::GetKeychainApiInstance() { return KeychainApi::Current(); }

void AndroidKeycainManager::OnCreate() {
  if (!BecomeSingleInstance(Instance)) return;
  NativeMessages::At(NativeMessages::kGetAllData).Subscribe(this, &AndroidKeycainManager::OnGetAllData);
  NativeMessages::At(NativeMessages::kFinishedChangingValue)
      .Subscribe(this, &AndroidKeycainManager::FinishedChangingValue);
}

Routine AndroidKeycainManager::GetReady() {
  co_await AwaitReadableCopy();
  bool haveData = Preferences::GetInt(HAVE_DATA) != 0 && !NeedsResync();
  if (haveData && !_canGetFirstValue) {
    Preferences::SetInt(HAVE_DATA, 0);
    ClearAll();
    haveData = false;
  }
  if (!haveData) {
    co_await ImportFromSiblings();
    Preferences::SetInt(HAVE_DATA, 1);
  }
  SyncKeycainIfNeeded();
  _isReady = true;
}

Routine AndroidKeycainManager::AwaitReadableCopy() {
  bool isTold = false;
  while (true) {
    try {
      _canGetFirstValue = GetKeychainApiInstance().CanGetFirstValue();
      break;
    } catch (const DeviceError& error) {
      if (!std::exchange(isTold, true)) {
        Log::Error("The keychain cannot be read now, and is left as it is until it can: {}", error.what());
      }
    }
    co_await Seconds(kUnreadableRetrySeconds);
  }
  // Whatever was asked in the meantime read as missing.
  if (isTold) KeychainManager::ClearCache();
}

void AndroidKeycainManager::ClearAll() {
  try {
    GetKeychainApiInstance().ClearAll();
  } catch (const DeviceError& error) {
    Log::Error("ClearAll: Failed! Exception[{}]", error.what());
  }
  KeychainManager::ClearCache();
}

Routine AndroidKeycainManager::ImportFromSiblings() {
  _getDataSuccess = false;
  for (const std::string& sibling : SiblingApps()) {
    _getDataResult = false;
    try {
      GetKeychainApiInstance().TryToGetDataFromExternalApp(sibling);
    } catch (const DeviceError&) {
      continue;
    }
    co_await WaitForCompanion(&_getDataResult);
    if (_getDataSuccess) break;
  }
}

void AndroidKeycainManager::OnGetAllData(const std::string& message) {
  // Even an import that failed, or came too late, may have brought values that were read as missing.
  KeychainManager::ClearCache();
  _getDataSuccess = Text::EqualsIgnoringCase(message, "True") && !NeedsResync();
  _getDataResult = true;
}

bool AndroidKeycainManager::NeedsResync() const {
  return Android::Current().ApiLevel() >= kResyncApiLevel && GetString(SYNCED_DATA_FLAG) != "1";
}

void AndroidKeycainManager::SyncKeycainIfNeeded() {
  if (!NeedsResync()) return;
  if (!SiblingApps().empty()) {
    for (const char* key : kResyncedKeys) {
      const std::string value = KeychainManager::GetString(key).value_or("");
      if (!value.empty()) KeychainManager::SetString(key, value);
    }
  }
  // A write that fails has been logged, and without the flag this runs again at the next start.
  SetString(SYNCED_DATA_FLAG, "1");
}

std::optional<std::string> AndroidKeycainManager::GetString(const std::string& key, std::string* problem) const {
  try {
    return GetKeychainApiInstance().GetValue(key);
  } catch (const DeviceError& error) {
    if (problem) *problem = error.what();
    if (!problem) Log::Error("GetString: Failed! key[{}] Exception[{}]", key, error.what());
    return std::nullopt;
  }
}

bool AndroidKeycainManager::SetString(const std::string& key, const std::string& value) {
  for (const std::string_view prefix : kReservedPrefixes) {
    if (!key.starts_with(prefix)) continue;
    Log::Error("can't save key starts with {}", prefix);
    return false;
  }
  if (GetString(key) == value) return true;

  const std::vector<std::string> siblings = SiblingApps();
  try {
    GetKeychainApiInstance().SetValue(key, value, siblings);
  } catch (const DeviceError& error) {
    Log::Error("SetString: Failed! key[{}] Exception[{}]", key, error.what());
    return false;
  }
  AwaitPassingOn(siblings);
  return true;
}

bool AndroidKeycainManager::DeleteKey(const std::string& key) {
  const std::vector<std::string> siblings = SiblingApps();
  try {
    const bool isDeleted = GetKeychainApiInstance().Delete(key, siblings);
    AwaitPassingOn(siblings);
    return isDeleted;
  } catch (const DeviceError& error) {
    Log::Error("DeleteKey: Failed! key[{}] Exception[{}]", key, error.what());
    return false;
  }
}

void AndroidKeycainManager::AwaitPassingOn(const std::vector<std::string>& siblings) {
  _hasFinishedChanging = siblings.empty();
  _passingOn.Stop();
  _passingOn = Start(WaitForCompanion(&_hasFinishedChanging));
}

}  // namespace zumi
