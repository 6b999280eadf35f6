#include "storage/ios/native_events_receiver.h"

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/native_messages.h"

namespace zumi {

REGISTER_COMPONENT(NativeEventsReceiver)

void NativeEventsReceiver::OnCreate() {
  if (!BecomeSingleInstance(Instance)) return;
  NativeMessages::At(NativeMessages::kReachabilityChanged)
      .Subscribe(this, &NativeEventsReceiver::OnReachabilityChanged);
  NativeMessages::At(NativeMessages::kAppstoreClosed).Subscribe(this, &NativeEventsReceiver::OnAppstoreClosed);
}

void NativeEventsReceiver::OnReachabilityChanged(const std::string& message) {
  std::optional<NetworkStatus> named;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<NetworkStatus>>([&](auto member) {
    if (Text::EqualsIgnoringCase(member.name, message)) named = member.value;
  });
  if (!named) Log::Error("Failed to parse NetworkStatus from message[{}]", message);
  const NetworkStatus status = named.value_or(NetworkStatus::None);
  Log::Info("NativeEventsReceiver.OnReachabilityChanged message[{}] networkStatus[{}]", message, EnumName(status));
  OnReachabilityChangedAction.Raise(status);
}

void NativeEventsReceiver::OnAppstoreClosed(const std::string&) { Log::Info("OnAppstoreClosed"); }

}  // namespace zumi
