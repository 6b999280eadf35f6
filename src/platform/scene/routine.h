#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace zumi {

class Component;

namespace detail {
struct Task;
}

/// What a routine waits for. Every wait lasts until a later frame at least, except one for the end of this frame.
struct Wait {
  enum class Kind { GameTime, RealTime, Condition, EndOfFrame };

  Kind kind = Kind::GameTime;
  double seconds = 0;
  std::function<bool()> condition;
};

inline Wait NextFrame() { return {}; }
inline Wait Seconds(double seconds) { return {Wait::Kind::GameTime, seconds}; }
inline Wait RealSeconds(double seconds) { return {Wait::Kind::RealTime, seconds}; }
/// After the frame has been drawn.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
/// Tests `condition` once a frame, from the next frame on.
inline Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

/// A timed sequence: a coroutine that awaits `Wait`s and other routines. It does nothing until a component starts it.
/// Write it as a member or free function with its parameters by value, never as a capturing lambda.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    struct ReturnToCaller : std::suspend_always {
      std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    };

    /// Runs a routine inside the one that awaits it.
    struct Call : std::suspend_always {
      std::coroutine_handle<> await_suspend(Handle caller) noexcept;
      void await_resume() const;

      Handle callee;
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    ReturnToCaller final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
    std::suspend_always await_transform(Wait wait);
    Call await_transform(Routine&& routine) { return {{}, routine._handle}; }

    detail::Task* task = nullptr;
    Handle caller;
    std::exception_ptr exception;
  };

  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

 private:
  friend struct detail::Task;

  explicit Routine(Handle handle) : _handle(handle) {}

  Handle _handle;
};

/// A started routine. Dropping the handle lets the routine run on.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::Task> task) : _task(std::move(task)) {}

  bool IsRunning() const;
  /// A routine that stops itself goes on to its next wait and ends there.
  void Stop() const;

 private:
  std::weak_ptr<detail::Task> _task;
};

/// The frame loop's side of routines.
namespace Routines {

RoutineHandle Start(Component& host, Routine routine);
void ResumeDue();
void ResumeAtEndOfFrame();
std::size_t Count();

}  // namespace Routines
}  // namespace zumi
