#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/fault.h"
#include "platform/core/ref.h"

namespace zumi {

/// A list of callbacks, each dropped with its owner. It may be changed, or destroyed, while it is being raised: a
/// subscriber added meanwhile waits for the next time, and one removed meanwhile is not called.
template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Subscribe(Ref<Object> owner, std::function<void(Args...)> callback) {
    std::erase_if(_subscriptions, [](const auto& subscription) { return !subscription->owner; });
    _subscriptions.push_back(std::make_shared<Subscription>(Subscription{std::move(owner), std::move(callback)}));
  }

  template <class T, class Base, class... Parameters>
  void Subscribe(T* owner, void (Base::*method)(Parameters...)) {
    Subscribe(owner, [owner, method](Args... args) { (owner->*method)(args...); });
  }

  /// Removes every subscription of `owner`.
  void Unsubscribe(const Object* owner) {
    for (const auto& subscription : _subscriptions) {
      if (subscription->owner == owner) subscription->owner = nullptr;
    }
  }

  void Clear() {
    for (const auto& subscription : _subscriptions) subscription->owner = nullptr;
  }

  bool HasSubscribers() const {
    return std::any_of(_subscriptions.begin(), _subscriptions.end(), [](const auto& one) { return !!one->owner; });
  }

  void Raise(Args... args) const {
    const auto subscriptions = _subscriptions;
    for (const auto& subscription : subscriptions) {
      if (subscription->owner) Guarded("an event handler", [&] { subscription->callback(args...); });
    }
  }

 private:
  struct Subscription {
    Ref<Object> owner;
    std::function<void(Args...)> callback;
  };

  std::vector<std::shared_ptr<Subscription>> _subscriptions;
};

}  // namespace zumi
