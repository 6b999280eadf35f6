/*
 * Runs coroutines across frames, each started one as a `Task` in a shared list. `Routines::Start`
 * runs a routine up to its first wait; after that `ResumeDue` and `ResumeAtEndOfFrame` continue
 * it. When a routine awaits another, control passes to the inner one and comes back when it
 * finishes, while `innermost` follows the coroutine to resume next. Stopping during execution only
 * sets a flag, and the frames are destroyed once control is back in `Resume`.
 */
#include "platform/scene/routine.h"

#include <optional>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/fault.h"
#include "platform/scene/component.h"

namespace zumi {
namespace detail {

/// A started routine with the chain of routines it is inside of.
struct Task {
  Task(Routine started, const std::type_info& host) : routine(std::move(started)), hostType(host) {
    innermost = routine->_handle;
    innermost.promise().task = this;
  }

  void BeginWait(Wait next) {
    wait = std::move(next);
    waitFrame = Time::FrameCount();
    // Turns a duration into a deadline on the matching clock: 2 seconds awaited at time 10 become
    // 12.
    wait.seconds += wait.kind == Wait::Kind::RealTime ? Clock::SecondsSinceStart() : Time::SinceStart();
  }

  bool IsDue() const {
    // Frame times are floats: thirty sixtieths have to count as half a second.
    constexpr double kSlack = 1e-4;
    // Even a wait of zero seconds lasts until the frame number changes.
    if (waitFrame == Time::FrameCount()) return false;
    switch (wait.kind) {
      case Wait::Kind::GameTime:
        return Time::SinceStart() + kSlack >= wait.seconds;
      case Wait::Kind::RealTime:
        return Clock::SecondsSinceStart() + kSlack >= wait.seconds;
      case Wait::Kind::Condition:
        return wait.condition();
      case Wait::Kind::EndOfFrame:
        break;
    }
    return false;
  }

  void Resume(bool onlyIfDue) {
    if (isOver) return;
    isExecuting = true;
    try {
      // `IsDue` may run a condition that stops this very task, hence the second look at `isOver`.
      if ((!onlyIfDue || IsDue()) && !isOver) innermost.resume();
      if (routine->_handle.done()) isOver = true;
      if (const auto& exception = routine->_handle.promise().exception) std::rethrow_exception(exception);
    } catch (...) {
      isOver = true;
      ReportFault("a routine", &hostType);
    }
    isExecuting = false;
    if (isOver) Stop();
  }

  void Stop() {
    isOver = true;
    // A coroutine must not be destroyed while it runs, so `Resume` calls this again after clearing
    // `isExecuting`.
    if (isExecuting || !routine) return;
    // The locals' destructors may stop this task again.
    const Routine ending = std::move(*routine);
    routine.reset();
    wait = {};
  }

  std::optional<Routine> routine;
  // Type information lives as long as the program, so faults can be reported after the host is
  // gone.
  const std::type_info& hostType;
  Routine::Handle innermost;
  Wait wait;
  std::int64_t waitFrame = 0;
  bool isExecuting = false;
  bool isOver = false;
};

}  // namespace detail

namespace {

std::vector<std::shared_ptr<detail::Task>> tasks;

}  // namespace

std::suspend_always Routine::promise_type::await_transform(Wait wait) {
  task->BeginWait(std::move(wait));
  return {};
}

std::coroutine_handle<> Routine::promise_type::Call::await_suspend(Handle caller) noexcept {
  detail::Task* task = caller.promise().task;
  if (task->isOver) return std::noop_coroutine();
  callee.promise().task = task;
  callee.promise().caller = caller;
  // Returning the callee's handle starts it at once, within the same `Resume`.
  return task->innermost = callee;
}

void Routine::promise_type::Call::await_resume() const {
  if (callee.promise().exception) std::rethrow_exception(callee.promise().exception);
}

std::coroutine_handle<> Routine::promise_type::ReturnToCaller::await_suspend(Handle finished) noexcept {
  const promise_type& promise = finished.promise();
  // A stopped task goes no further up the chain, unless an exception still has to reach the
  // caller.
  if (!promise.caller || (promise.task->isOver && !promise.exception)) return std::noop_coroutine();
  return promise.task->innermost = promise.caller;
}

bool RoutineHandle::IsRunning() const {
  const auto task = _task.lock();
  return task && !task->isOver;
}

void RoutineHandle::Stop() const {
  if (const auto task = _task.lock()) task->Stop();
}

RoutineHandle Routines::Start(Component& host, Routine routine) {
  const auto task = std::make_shared<detail::Task>(std::move(routine), typeid(host));
  tasks.push_back(task);
  host.Adopt(RoutineHandle(task));
  task->Resume(false);
  return RoutineHandle(task);
}

void Routines::ResumeDue() {
  // Indexed because a resumed routine may start another, and the growing vector would invalidate
  // iterators.
  for (std::size_t i = 0; i < tasks.size(); ++i) tasks[i]->Resume(true);
  std::erase_if(tasks, [](const auto& task) { return task->isOver; });
}

void Routines::ResumeAtEndOfFrame() {
  // The count is fixed beforehand, so routines started during this pass are not resumed by it.
  for (std::size_t i = 0, count = tasks.size(); i < count; ++i) {
    if (tasks[i]->wait.kind == Wait::Kind::EndOfFrame) tasks[i]->Resume(false);
  }
}

std::size_t Routines::Count() {
  return std::count_if(tasks.begin(), tasks.end(), [](const auto& task) { return !task->isOver; });
}

}  // namespace zumi
