#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "platform/core/event.h"

/// How the native side calls the app: a named method of a named object, with one text, on the main thread.
namespace zumi::NativeMessages {

struct Address {
  std::string_view object;
  std::string_view method;

  auto operator<=>(const Address&) const = default;
};

inline constexpr Address kAsyncTextureLoaded{"AndroidFileManager", "OnAsyncTextureLoaded"};
inline constexpr Address kAsyncFileSaved{"AndroidFileManager", "OnAsyncFileSaved"};
inline constexpr Address kGetAllData{"AndroidKeycainManager", "OnGetAllData"};
inline constexpr Address kFinishedChangingValue{"AndroidKeycainManager", "FinishedChangingValue"};
inline constexpr Address kReachabilityChanged{"NativeEventsReceiver", "OnReachabilityChanged"};
inline constexpr Address kAppstoreClosed{"NativeEventsReceiver", "OnAppstoreClosed"};

/// What a receiver subscribes to.
Event<const std::string&>& At(Address address);

/// From any thread. The message arrives at the start of a later frame.
void Send(Address address, std::string text);

}  // namespace zumi::NativeMessages
