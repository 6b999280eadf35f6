#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace zumi {

/// Thrown when an empty or dead `Ref` is used.
class DeadReference : public std::logic_error {
 public:
  DeadReference() : std::logic_error("an empty or destroyed object was used") {}
};

namespace detail {

/// What an object and its weak handles share. Main thread only.
struct Life {
  int holders = 1;
  bool alive = true;

  static Life* Hold(Life* life) {
    if (life) ++life->holders;
    return life;
  }
  static void Release(Life* life) {
    if (life && --life->holders == 0) delete life;
  }
};

}  // namespace detail

/// Anything a `Ref` can point to, and so anything that can own a subscription or a reply callback.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    _life->alive = false;
    detail::Life::Release(_life);
  }

  /// The owner of callbacks that are to last for the whole run.
  static Object* Forever() {
    static Object* const forever = new Object;
    return forever;
  }

 protected:
  /// Turns every `Ref` to this object false ahead of its destructor.
  void Expire() { _life->alive = false; }

 private:
  template <class>
  friend class Ref;

  detail::Life* _life = new detail::Life;
};

/// A weak handle: it turns false when its target is destroyed, and throws `DeadReference` if used then.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target), _life(target ? detail::Life::Hold(AsObject(target)->_life) : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  Ref(const Ref& other) : _target(other._target), _life(detail::Life::Hold(other._life)) {}
  Ref(Ref&& other) noexcept
      : _target(std::exchange(other._target, nullptr)), _life(std::exchange(other._life, nullptr)) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : Ref(other.Get()) {}
  ~Ref() { detail::Life::Release(_life); }

  Ref& operator=(Ref other) noexcept {
    std::swap(_target, other._target);
    std::swap(_life, other._life);
    return *this;
  }

  /// The target, or null when there is none any more.
  T* Get() const { return _life && _life->alive ? _target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (T* target = Get()) return target;
    throw DeadReference();
  }

  /// The same target as another class, or an empty handle when it is not one.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  static const Object* AsObject(const Object* object) { return object; }

  T* _target = nullptr;
  detail::Life* _life = nullptr;
};

}  // namespace zumi
