#pragma once

#include <memory>
#include <string>

#include <httplib.h>

namespace zumi::service {

/// The service's HTTP server. A new connection waits, holding no worker, until it has sent a whole request; only then
/// does one of the workers read and answer it. A connection that has not sent one within a few seconds is closed, so
/// connections that send nothing, or trickle, keep no request waiting. Each connection carries one request. What the
/// client does not take of its answer at once is sent as it takes it, for a few seconds more, so that no worker waits
/// for a client; and when too many requests wait for a worker, the next is answered `busyReply` at once.
class Front : public httplib::Server {
 public:
  /// A request may have a body of `mostBodyBytes`, and no more.
  Front(int workerCount, std::size_t mostBodyBytes, std::string busyReply);
  ~Front() override;

  /// After `bind_to_port` or `bind_to_any_port`: lets many connections wait to be taken. The library lets five, and
  /// when more arrive at once, each of the others waits a second or more before it tries again.
  void AllowManyPending();

 private:
  class Gatherer;

  bool process_and_close_socket(socket_t socket) override;
  void Answer(socket_t socket, const std::string& request);

  const std::size_t _mostBodyBytes;
  const std::string _busyReply;
  std::unique_ptr<httplib::ThreadPool> _workers;
  std::unique_ptr<Gatherer> _gatherer;
};

}  // namespace zumi::service
