#pragma once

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

/// The thread that carries every request in flight.
class Transfers {
 public:
  Transfers();
  ~Transfers();

  void Add(Request request);

 private:
  void Run(const std::stop_token& stop);

  void* _multi;
  std::mutex _mutex;
  std::vector<Request> _waiting;
  std::jthread _thread;
};

}  // namespace zumi::Http
