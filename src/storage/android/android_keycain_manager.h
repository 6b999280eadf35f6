#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace zumi {

class KeychainApi;

/// The app's side of the Android keychain: takes over a sibling app's values when it has none of its own, and passes
/// every change on to the siblings.
class AndroidKeycainManager : public Component {
 public:
  static inline Ref<AndroidKeycainManager> Instance;

  /// Whether the start-up import is over.
  bool IsReady() const { return _isReady; }
  /// Whether a change is on its way to the siblings.
  bool IsChangingValue() const { return _passingOn.IsRunning() && !_hasFinishedChanging; }

  /// Nothing where the copy cannot be read now, which is logged, or said in `problem` when that is asked for.
  std::optional<std::string> GetString(const std::string& key, std::string* problem = nullptr) const;
  bool SetString(const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& key);

  /// From API level 30 on, once: saves the account's values again, and tells the siblings that this has been done.
  void SyncKeycainIfNeeded();

  // Messages from the native companion.
  void OnGetAllData(const std::string& message);
  void FinishedChangingValue(const std::string&) { _hasFinishedChanging = true; }

 private:
  static KeychainApi& GetKeychainApiInstance();

  void OnCreate() override;
  void OnStart() override { Start(GetReady()); }

  Routine GetReady();
  /// A copy that cannot be read now is not one whose values are gone, so it waits until it can be read.
  Routine AwaitReadableCopy();
  /// For a copy whose values are gone.
  void ClearAll();
  Routine ImportFromSiblings();
  bool NeedsResync() const;
  void AwaitPassingOn(const std::vector<std::string>& siblings);

  bool _canGetFirstValue = false;
  bool _getDataResult = false;
  bool _getDataSuccess = false;
  bool _isReady = false;
  bool _hasFinishedChanging = false;
  RoutineHandle _passingOn;

  DESCRIBE(AndroidKeycainManager, Component)
};

}  // namespace zumi
