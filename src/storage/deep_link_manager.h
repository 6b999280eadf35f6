#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/describe.h"
#include "platform/scene/component.h"

namespace zumi {

/// What one of the maker's apps asks another to show when it opens.
struct AppContentData {
  enum class ActionType { None, GoToGameplay, FocusOnSelection };
  DESCRIBE_NESTED_ENUM(ActionType, None, GoToGameplay, FocusOnSelection)

  ActionType actionType = ActionType::None;
  std::vector<int> appContent;

  bool operator==(const AppContentData&) const = default;

  DESCRIBE_RECORD(AppContentData, (), actionType, appContent)
};

/// The links by which the maker's apps open each other. Each carries a token signed with the device token, so only a
/// link made on this device is believed.
class DeepLinkManager : public Component {
 public:
  struct Data {
    int gameId = 0;
    int zumicoreVersion = 0;
    int buildNumber = 0;
    std::optional<AppContentData> appContentData;

    DESCRIBE_RECORD(Data, (), gameId, zumicoreVersion, buildNumber, appContentData)
  };

  static inline Ref<DeepLinkManager> Instance;
  /// A game may set this to act on the content of incoming links.
  static inline std::function<bool(const AppContentData&)> TryUseDeepLinkContentAction;

  /// The link to open; the bare `url` while the device has no token to sign with.
  static std::string AddDataToUrl(const std::string& url, const std::optional<AppContentData>& appContentData);

  /// On Android, a link waits until the keychain is ready.
  void OnDeepLinkActivated(const std::string& url) { Start(ReadWhenKeychainIsReady(url)); }
  /// Of the last incoming link that verified.
  const std::optional<AppContentData>& LastContent() const { return _lastContent; }

 private:
  void OnCreate() override;

  Routine ReadWhenKeychainIsReady(std::string url);
  void Read(const std::string& jwt, const std::string& url);

  std::optional<AppContentData> _lastContent;

  DESCRIBE(DeepLinkManager, Component)
};

}  // namespace zumi
