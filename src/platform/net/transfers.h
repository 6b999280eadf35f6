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

/// What the replies in flight hold together, counted as it is allocated, until their askers have had them. Taken on
/// the transfers' thread, and given back on any.
class Budget {
 public:
  explicit Budget(std::function<void()> onGiven) : _onGiven(std::move(onGiven)) {}

  /// False, taking nothing, when `bytes` more would pass `limit`.
  bool Take(std::size_t bytes, std::size_t limit);
  void Give(std::size_t bytes);
  /// From now on bytes are given back without a word: nobody is waiting for them any more.
  void Forget();
  std::size_t Held() const { return _held; }
  std::size_t Most() const { return _most; }
  /// Grows each time bytes are given back.
  std::size_t Gifts() const { return _gifts; }

 private:
  std::mutex _mutex;
  std::function<void()> _onGiven;
  std::atomic<std::size_t> _held = 0, _most = 0, _gifts = 0;
};

/// The thread that carries every request in flight.
class Transfers {
 public:
  Transfers();
  ~Transfers();

  void Add(Request request);
  std::size_t MostBytesHeld() const { return _budget->Most(); }

 private:
  void Run(const std::stop_token& stop);

  void* _multi;
  /// Shared with the replies that still count against it.
  std::shared_ptr<Budget> _budget;
  std::mutex _mutex;
  std::vector<Request> _waiting;
  std::jthread _thread;
};

}  // namespace zumi::Http
