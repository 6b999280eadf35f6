#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/core/ref.h"

namespace zumi {

/// The way back from other threads: what is posted here runs at the start of a frame.
namespace MainThread {

bool IsCurrent();
/// Any thread may post. A `Ref` belongs to the main thread, so a message from elsewhere must not hold one. Until it is
/// delivered, a message is pending work.
void Post(std::function<void()> message);
/// Called by the frame loop. Messages posted meanwhile wait for the next call.
void DeliverMessages();

}  // namespace MainThread

/// Work that is under way outside the frame loop for as long as this lives. The driver slows down to real time for it.
/// A message posted to the main thread is pending work too until it is delivered.
class PendingWork {
 public:
  PendingWork();
  PendingWork(const PendingWork&) : PendingWork() {}
  PendingWork& operator=(const PendingWork&) = default;
  ~PendingWork();

  static bool Any();
  /// Whether any of it can move on without the frame loop: a message only waits for the next frame, even a paused one.
  static bool AnyRunning();
};

/// Short jobs on worker threads.
namespace Background {

/// Runs `job`. What the world can make it throw, a `std::runtime_error` or running out of memory, becomes `problem`;
/// anything else is a fault, reported as such, and `problem` then only says so.
void CatchProblem(const std::function<void()>& job, std::string& problem);

/// Runs `work` on a worker thread, then `done` on the main thread. Only `done` may hold `Ref`s.
void Run(std::function<void()> work, std::function<void()> done = {});

/// Runs `work` on a worker thread and hands its result to `done` on the main thread, if `owner` still exists.
/// If `work` throws, `failed` gets the problem instead (see `CatchProblem`), so that whoever waits always hears.
template <class Work, class Done, class Failed>
void Run(Ref<Object> owner, Work work, Done done, Failed failed) {
  struct Outcome {
    std::optional<std::invoke_result_t<Work>> result;
    std::string problem;
  };
  auto outcome = std::make_shared<Outcome>();
  Run([outcome,
       work = std::move(work)]() mutable { CatchProblem([&] { outcome->result = work(); }, outcome->problem); },
      [outcome, owner = std::move(owner), done = std::move(done), failed = std::move(failed)]() mutable {
        if (!owner) return;
        if (outcome->result) return done(std::move(*outcome->result));
        failed(outcome->problem);
      });
}

/// Waits for every job that was started and ends the workers. Their `done` callbacks never run.
void Finish();

}  // namespace Background
}  // namespace zumi
