/*
 * Runs queued jobs on a pool of threads, with one mutex guarding all shared state and released
 * while a job runs.
 */
#include "platform/core/workers.h"

#include <utility>

namespace zumi {

void Workers::Add(std::function<void()> job) {
  std::unique_lock lock(_mutex);
  _jobs.push_back(std::move(job));
  if (_threads.size() < std::min(_jobs.size() + _busy, _mostThreads)) _threads.emplace_back([this] { Work(); });
  lock.unlock();
  _wake.notify_one();
}

void Workers::Wait() {
  std::unique_lock lock(_mutex);
  _rested.wait(lock, [this] { return _jobs.empty() && _busy == 0; });
}

void Workers::Finish() {
  std::unique_lock lock(_mutex);
  _isFinishing = true;
  // A job that is still running may add another and so start a new thread, hence the loop until
  // none is left.
  while (!_threads.empty()) {
    std::vector<std::jthread> threads = std::exchange(_threads, {});
    lock.unlock();
    _wake.notify_all();
    threads.clear();
    lock.lock();
  }
  _isFinishing = false;
}

void Workers::Work() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [this] { return _isFinishing || !_jobs.empty(); });
    if (_jobs.empty()) return;
    std::function<void()> job = std::move(_jobs.front());
    _jobs.pop_front();
    ++_busy;
    lock.unlock();
    job();
    // What the job captured is destroyed before it counts as done, and outside the lock.
    job = nullptr;
    lock.lock();
    if (--_busy == 0 && _jobs.empty()) _rested.notify_all();
  }
}

}  // namespace zumi
