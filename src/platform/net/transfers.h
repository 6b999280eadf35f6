#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/http.h"

namespace zumi::Http {

struct Request {
  std::string url;
  std::optional<Form> form;
  Limits limits;
  bool avoidsProxy = false;
  std::function<void(Reply)> onDone;  ///< Called on the transfers' thread.
};

/// What the replies in flight hold together, counted as it is allocated. Changed on the transfers' thread only.
class Budget {
 public:
  /// False, taking nothing, when `bytes` more would pass `limit`.
  bool Take(std::size_t bytes, std::size_t limit);
  void Give(std::size_t bytes) { _held -= bytes; }
  std::size_t Most() const { return _most; }

 private:
  std::atomic<std::size_t> _held = 0, _most = 0;
};

/// The thread that carries every request in flight.
class Transfers {
 public:
  Transfers();
  ~Transfers();

  void Add(Request request);
  std::size_t MostBytesHeld() const { return _budget.Most(); }

 private:
  void Run(const std::stop_token& stop);

  Budget _budget;
  void* _multi;
  std::mutex _mutex;
  std::vector<Request> _waiting;
  std::jthread _thread;
};

}  // namespace zumi::Http
