#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zumi {

/// Threads, started as they are needed, that take jobs in the order given. A single one runs them one after another.
class Workers {
 public:
  explicit Workers(std::size_t mostThreads) : _mostThreads(mostThreads) {}
  ~Workers() { Finish(); }

  /// The job must not throw.
  void Add(std::function<void()> job);
  /// Waits until every job is done.
  void Wait();
  /// Waits likewise, and ends the threads.
  void Finish();

 private:
  void Work();

  const std::size_t _mostThreads;
  std::mutex _mutex;
  std::condition_variable _wake, _rested;
  std::deque<std::function<void()>> _jobs;
  std::vector<std::jthread> _threads;
  std::size_t _busy = 0;
  bool _isFinishing = false;
};

}  // namespace zumi
