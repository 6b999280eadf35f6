/*
 * Raises an address's event, made on first use, from a task posted to the main thread.
 */
#include "platform/device/native_messages.h"

#include <map>

#include "platform/core/background.h"
#include "platform/core/log.h"

namespace zumi::NativeMessages {

Event<const std::string&>& At(Address address) {
  static std::map<Address, Event<const std::string&>> receivers;
  return receivers[address];
}

void Send(Address address, std::string text) {
  // Only the views in `address` are copied, so the text they point to must outlive the task.
  MainThread::Post([address, text = std::move(text)] {
    if (!At(address).HasSubscribers()) Log::Warning("No object [{}] receives [{}]", address.object, address.method);
    At(address).Raise(text);
  });
}

}  // namespace zumi::NativeMessages
