#include "platform/core/background.h"

#include <atomic>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/fault.h"
#include "platform/core/workers.h"

namespace zumi {
namespace {

const std::thread::id mainThread = std::this_thread::get_id();
std::atomic<int> pendingCount = 0;
// Messages posted and not yet delivered: pending work too, though only the frame loop can move it on.
std::atomic<int> waitingMessages = 0;

std::mutex messagesMutex;
std::vector<std::function<void()>> messages;

// Completions stay on the main thread, under a number, so that no other thread ever copies or destroys their `Ref`s.
std::map<int, std::function<void()>> completions;
int lastCompletion = 0;

Workers workers(4);

}  // namespace

bool MainThread::IsCurrent() { return std::this_thread::get_id() == mainThread; }

void MainThread::Post(std::function<void()> message) {
  std::lock_guard lock(messagesMutex);
  messages.push_back(std::move(message));
  ++waitingMessages;
}

void MainThread::DeliverMessages() {
  std::unique_lock lock(messagesMutex);
  const auto due = std::exchange(messages, {});
  lock.unlock();
  for (const auto& message : due) Guarded("a message to the main thread", message);
  waitingMessages -= static_cast<int>(due.size());
}

PendingWork::PendingWork() { ++pendingCount; }
PendingWork::~PendingWork() { --pendingCount; }
// A job posts its message before its own count ends, so reading in this order never misses both.
bool PendingWork::Any() { return pendingCount > 0 || waitingMessages > 0; }
bool PendingWork::AnyRunning() { return pendingCount > 0; }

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

void Background::CatchProblem(const std::function<void()>& job, std::string& problem) {
  try {
    job();
  } catch (const std::runtime_error& error) {
    problem = error.what();
  } catch (const std::bad_alloc&) {
    problem = "there was not enough memory";
  } catch (...) {
    // Anything else is a bug of ours, as it would be on the main thread; the asker still hears that the job failed.
    ReportFault("a background job");
    problem = "a fault";
  }
}

void Background::Finish() {
  workers.Finish();
  completions.clear();
}

}  // namespace zumi
