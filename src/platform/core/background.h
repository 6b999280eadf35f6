#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/core/ref.h"

namespace zumi {

/// The way back from other threads: what is posted here runs at the start of a frame.
namespace MainThread {

bool IsCurrent();
/// Any thread may post. A `Ref` belongs to the main thread, so a message from elsewhere must not hold one.
void Post(std::function<void()> message);
/// Called by the frame loop. Messages posted meanwhile wait for the next call.
void DeliverMessages();

}  // namespace MainThread

/// Work that is under way outside the frame loop for as long as this lives. The driver slows down to real time for it.
class PendingWork {
 public:
  PendingWork();
  PendingWork(const PendingWork&) : PendingWork() {}
  PendingWork& operator=(const PendingWork&) = default;
  ~PendingWork();

  static bool Any();
};

/// Short jobs on worker threads.
namespace Background {

/// Runs `work` on a worker thread, then `done` on the main thread. Only `done` may hold `Ref`s.
void Run(std::function<void()> work, std::function<void()> done = {});

/// Runs `work` on a worker thread and hands its result to `done` on the main thread, if `owner` still exists.
template <class Work, class Done>
void Run(Ref<Object> owner, Work work, Done done) {
  auto result = std::make_shared<std::optional<std::invoke_result_t<Work>>>();
  Run([result, work = std::move(work)]() mutable { *result = work(); },
      [result, owner = std::move(owner), done = std::move(done)]() mutable {
        if (owner && *result) done(std::move(**result));
      });
}

/// Waits for every job that was started and ends the workers. Their `done` callbacks never run.
void Finish();

}  // namespace Background
}  // namespace zumi
