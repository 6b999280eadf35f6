#pragma once

#include <stdexcept>

namespace zumi {

/// A failed call to the phone.
class DeviceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Something the phone offers. Its implementation is the current one for as long as it lives.
template <class Interface>
class Facility {
 public:
  static bool IsAvailable() { return _current != nullptr; }

  /// Throws `DeviceError` on a phone that does not offer it.
  static Interface& Current() {
    if (!_current) throw DeviceError("this device does not offer that");
    return static_cast<Interface&>(*_current);
  }

  Facility(const Facility&) = delete;
  Facility& operator=(const Facility&) = delete;
  virtual ~Facility() {
    if (_current == this) _current = nullptr;
  }

 protected:
  Facility() { _current = this; }

 private:
  static inline Facility* _current = nullptr;
};

}  // namespace zumi
