#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/core/background.h"

namespace zumi {

/// Keeps every worker thread busy until it is released, at the latest when it is destroyed: whatever is handed to a
/// worker meanwhile waits, while the main thread goes on.
class HeldWorkers {
 public:
  HeldWorkers() {
    // More jobs than there are workers: those left over wait in the queue, ahead of whatever comes after them.
    for (int job = 0; job < 16; ++job) {
      Background::Run([hold = _hold] {
        std::unique_lock lock(hold->mutex);
        hold->released.wait(lock, [&] { return hold->isReleased; });
      });
    }
  }
  HeldWorkers(const HeldWorkers&) = delete;
  HeldWorkers& operator=(const HeldWorkers&) = delete;
  ~HeldWorkers() { Release(); }

  void Release() {
    {
      std::lock_guard lock(_hold->mutex);
      _hold->isReleased = true;
    }
    _hold->released.notify_all();
  }

 private:
  struct Hold {
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
  };
  std::shared_ptr<Hold> _hold = std::make_shared<Hold>();
};

}  // namespace zumi
