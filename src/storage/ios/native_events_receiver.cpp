/*
 * Turns messages from the native side into log lines and an event. The single instance subscribes
 * on creation; a reachability message is parsed and raised to listeners, while the closing of the
 * store is only logged.
 */
#include "storage/ios/native_events_receiver.h"

#include "platform/core/log.h"
#include "platform/device/native_messages.h"
#include "shell/utils/text.h"

namespace zumi {

REGISTER_COMPONENT(NativeEventsReceiver)

void NativeEventsReceiver::OnCreate() {
  if (!BecomeSingleInstance(Instance)) return;
  NativeMessages::At(NativeMessages::kReachabilityChanged)
      .Subscribe(this, &NativeEventsReceiver::OnReachabilityChanged);
  NativeMessages::At(NativeMessages::kAppstoreClosed).Subscribe(this, &NativeEventsReceiver::OnAppstoreClosed);
}

void NativeEventsReceiver::OnReachabilityChanged(const std::string& message) {
  const std::optional<NetworkStatus> named = Utils::EnumFromNameInAnyCase<NetworkStatus>(message);
  if (!named) Log::Error("Failed to parse NetworkStatus from message[{}]", message);
  // Listeners are told even of an unknown name: "reachableviawifi" raises `ReachableViaWiFi`,
  // "lost" raises `None`.
  const NetworkStatus status = named.value_or(NetworkStatus::None);
  Log::Info("NativeEventsReceiver.OnReachabilityChanged message[{}] networkStatus[{}]", message, EnumName(status));
  OnReachabilityChangedAction.Raise(status);
}

void NativeEventsReceiver::OnAppstoreClosed(const std::string&) { Log::Info("OnAppstoreClosed"); }

}  // namespace zumi
