#pragma once

#include <string>

#include "platform/core/event.h"

namespace zumi::ScrollSnap {

/// A value that tells its listeners each time it is set, changed or not.
template <class T>
class BoundProperty : public Event<T> {
 public:
  explicit BoundProperty(T value = {}) : _value(std::move(value)) {}

  const T& Value() const { return _value; }
  operator const T&() const { return _value; }
  void SetValueWithoutCallbacks(T value) { _value = std::move(value); }
  void SetValue(T value) {
    _value = std::move(value);
    this->Raise(_value);
  }

 private:
  T _value;
};

using BoundInt = BoundProperty<int>;
using BoundString = BoundProperty<std::string>;
using BoundFloat = BoundProperty<float>;
using BoundBool = BoundProperty<bool>;

}  // namespace zumi::ScrollSnap
