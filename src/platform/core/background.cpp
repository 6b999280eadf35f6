#include "platform/core/background.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/fault.h"

namespace zumi {
namespace {

const std::thread::id mainThread = std::this_thread::get_id();
std::atomic<int> pendingCount = 0;

std::mutex messagesMutex;
std::vector<std::function<void()>> messages;

/// A few threads, started as they are needed, that take jobs in the order given.
class Workers {
 public:
  ~Workers() { Finish(); }

  void Add(std::function<void()> job) {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
    if (_jobs.size() > _idle && _threads.size() < kMostThreads) _threads.emplace_back([this] { Work(); });
    _wake.notify_one();
  }

  void Finish() {
    std::unique_lock lock(_mutex);
    _isFinishing = true;
    while (!_threads.empty()) {
      std::vector<std::jthread> threads = std::exchange(_threads, {});
      lock.unlock();
      _wake.notify_all();
      threads.clear();
      lock.lock();
    }
    _isFinishing = false;
  }

 private:
  static constexpr std::size_t kMostThreads = 4;

  void Work() {
    std::unique_lock lock(_mutex);
    while (true) {
      ++_idle;
      _wake.wait(lock, [this] { return _isFinishing || !_jobs.empty(); });
      --_idle;
      if (_jobs.empty()) return;
      std::function<void()> job = std::move(_jobs.front());
      _jobs.pop_front();
      lock.unlock();
      job();
      job = nullptr;
      lock.lock();
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  std::vector<std::jthread> _threads;
  std::size_t _idle = 0;
  bool _isFinishing = false;
};

// Completions stay on the main thread, under a number, so that no other thread ever copies or destroys their `Ref`s.
std::map<int, std::function<void()>> completions;
int lastCompletion = 0;

Workers workers;

}  // namespace

bool MainThread::IsCurrent() { return std::this_thread::get_id() == mainThread; }

void MainThread::Post(std::function<void()> message) {
  std::lock_guard lock(messagesMutex);
  messages.push_back(std::move(message));
}

void MainThread::DeliverMessages() {
  std::unique_lock lock(messagesMutex);
  const auto due = std::exchange(messages, {});
  lock.unlock();
  for (const auto& message : due) Guarded("a message to the main thread", message);
}

PendingWork::PendingWork() { ++pendingCount; }
PendingWork::~PendingWork() { --pendingCount; }
bool PendingWork::Any() { return pendingCount > 0; }

void Background::Run(std::function<void()> work, std::function<void()> done) {
  const int number = done ? ++lastCompletion : 0;
  if (done) completions.emplace(number, std::move(done));
  workers.Add([work = std::move(work), number, pending = PendingWork()] {
    Guarded("a background job", work);
    if (number == 0) return;
    MainThread::Post([number] {
      if (auto completion = completions.extract(number)) completion.mapped()();
    });
  });
}

void Background::Finish() {
  workers.Finish();
  completions.clear();
}

}  // namespace zumi
