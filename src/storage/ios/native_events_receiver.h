#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/scene/component.h"

namespace zumi {

/// Hears the messages of the native side on iOS.
class NativeEventsReceiver : public Component {
 public:
  enum class NetworkStatus { None, NotReachable, ReachableViaWWAN, ReachableViaWiFi };
  DESCRIBE_NESTED_ENUM(NetworkStatus, None, NotReachable, ReachableViaWWAN, ReachableViaWiFi)

  static inline Ref<NativeEventsReceiver> Instance;
  static inline Event<NetworkStatus> OnReachabilityChangedAction;

  /// `message` names a `NetworkStatus`, in any letter case.
  void OnReachabilityChanged(const std::string& message);
  void OnAppstoreClosed(const std::string& message);

 private:
  void OnCreate() override;

  DESCRIBE(NativeEventsReceiver, Component)
};

}  // namespace zumi
