#include "service/front.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/text.h"
#include "service/arrival.h"

namespace zumi::service {
namespace {

using Moment = std::chrono::steady_clock::time_point;
using std::chrono::steady_clock;

constexpr auto kTimeToSendARequest = std::chrono::seconds(3);
constexpr auto kTimeToTakeAReply = std::chrono::seconds(10);
/// Connections that the gatherer holds, apart from those that are still sent their answers. Past it, those that have
/// sent least go first, so that these never take every descriptor.
constexpr std::size_t kMostWaiting = 256;
/// Of the connections whose answers are still being sent, and of what they hold of them. Past either, the client that
/// has been slowest to take its answer loses it, so that clients that read nothing make the service hold no more.
constexpr std::size_t kMostSending = 256;
constexpr std::size_t kMostUnsentBytes = 16 << 20;
/// Of the requests that have arrived and not yet been answered, and of the answers not yet taken. Past it no more is
/// read of a request larger than its own share until some are.
constexpr std::size_t kMostHeldBytes = 64 << 20;
/// What a connection still sending may hold whatever the others hold: more than the head and form of any small request.
constexpr std::size_t kOwnShare = 64 << 10;
/// Of the whole requests waiting for a worker. Past it, a request is answered at once that the service is busy.
constexpr std::size_t kMostQueued = 64;

int MillisecondsUntil(Moment moment) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(moment - steady_clock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, 60'000));
}

void Close(int socket) {
  shutdown(socket, SHUT_RDWR);
  close(socket);
}

/// A request that has arrived whole, and the connection on which it is answered. What the client does not take at once
/// is kept, for the gatherer to send, so that no worker waits for a client.
class GatheredStream final : public httplib::Stream {
 public:
  GatheredStream(int socket, const std::string& request) : _socket(socket), _request(request) {}

  bool is_readable() const override { return _read < _request.size(); }
  bool is_writable() const override { return !_hasFailed; }

  ssize_t read(char* bytes, size_t count) override {
    count = std::min(count, _request.size() - _read);
    std::memcpy(bytes, _request.data() + _read, count);
    _read += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* bytes, size_t count) override {
    std::size_t sent = 0;
    while (_unsent.empty() && sent < count && !_hasFailed) {
      const ssize_t written = send(_socket, bytes + sent, count - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (written >= 0) {
        sent += written;
      } else if (errno == EAGAIN) {
        break;
      } else if (errno != EINTR) {
        _hasFailed = true;
      }
    }
    if (_hasFailed) return -1;
    _unsent.append(bytes + sent, count - sent);
    return static_cast<ssize_t>(count);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(getsockname, ip, port); }
  socket_t socket() const override { return _socket; }

  /// What is still to be sent of the answer.
  std::string TakeUnsent() { return _hasFailed ? "" : std::move(_unsent); }

 private:
  void Describe(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    char host[NI_MAXHOST], service[NI_MAXSERV];
    if (name(_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
        getnameinfo(reinterpret_cast<sockaddr*>(&address), size, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
      ip = host;
      port = Text::ToInt(service).value_or(0);
    }
  }

  int _socket;
  const std::string& _request;
  std::size_t _read = 0;
  std::string _unsent;
  bool _hasFailed = false;
};

/// The library's accept loop hands each connection to this, on its own thread, and goes on at once.
struct AtOnce : httplib::TaskQueue {
  void enqueue(std::function<void()> task) override { task(); }
  void shutdown() override {}
};

}  // namespace

/// Holds the connections that are still sending their requests, and those whose answers are still being sent, on a
/// thread of its own.
class Front::Gatherer {
 public:
  explicit Gatherer(Front& front) : _front(front), _wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (_wake < 0) throw std::runtime_error("no event descriptor for the service");
    _thread = std::thread(&Gatherer::Run, this);
  }

  ~Gatherer() {
    Stop();
    for (const Connection& connection : _connections) {
      if (connection.socket >= 0) Close(connection.socket);
    }
    for (const Connection& arrival : _arrivals) Close(arrival.socket);
    close(_wake);
  }

  /// Hands no more requests on. The connections that wait are closed with this object.
  void Stop() {
    if (!_thread.joinable()) return;
    _isStopping = true;
    Wake();
    _thread.join();
  }

  /// From any thread.
  void Add(int socket) {
    const std::lock_guard lock(_mutex);
    _arrivals.push_back({socket, steady_clock::now() + kTimeToSendARequest, Arrival(_front._mostBodyBytes)});
    Wake();
  }

  /// Sends what is left of the answer on a connection, then reads and drops what more comes, and closes it when the
  /// client does. Closed at once, it would be reset, and a client still sending a request too large would lose its
  /// answer.
  void Linger(int socket, std::string unsent) {
    if (unsent.empty()) shutdown(socket, SHUT_WR);
    const Moment deadline = steady_clock::now() + (unsent.empty() ? kTimeToSendARequest : kTimeToTakeAReply);
    const std::lock_guard lock(_mutex);
    _arrivals.push_back({socket, deadline, Arrival(0), true, std::move(unsent)});
    Wake();
  }

 private:
  struct Connection {
    int socket;
    Moment deadline;
    Arrival request;
    bool isAnswered = false;
    std::string reply;  ///< What is still to be sent of the answer, from `sent` on.
    std::size_t sent = 0;
    std::size_t held = 0;  ///< What this connection counts for in `_heldBytes`.

    bool IsSending() const { return sent < reply.size(); }
    bool IsWaiting() const { return !IsSending(); }
    std::size_t Unsent() const { return reply.size() - sent; }
  };

  void Wake() const { eventfd_write(_wake, 1); }

  void Run() {
    while (!_isStopping) {
      TakeArrivals();
      ShedAnswers();
      if (std::ranges::count_if(_connections, &Connection::IsWaiting) > std::ptrdiff_t(kMostWaiting)) {
        // What has arrived is read first, so that no connection that has sent a whole request looks idle.
        Serve(steady_clock::now());
        Evict();
      }
      Moment next = steady_clock::now() + std::chrono::minutes(1);
      for (const Connection& connection : _connections) next = std::min(next, connection.deadline);
      Serve(next);
    }
  }

  void TakeArrivals() {
    const std::lock_guard lock(_mutex);
    for (Connection& arrival : _arrivals) {
      _connections.push_back(std::move(arrival));
      Account(_connections.back());
    }
    _arrivals.clear();
  }

  /// Waits until `until` for any connection to be ready, and reads from or writes to those that are.
  void Serve(Moment until) {
    std::vector<pollfd> polled(1, {_wake, POLLIN, 0});
    std::vector<Connection*> served;
    const Moment now = steady_clock::now();
    for (Connection& connection : _connections) {
      if (connection.deadline <= now) Drop(connection);
      if (connection.socket < 0) continue;
      const short events = short((MayRead(connection) ? POLLIN : 0) | (connection.IsSending() ? POLLOUT : 0));
      if (events == 0) continue;
      polled.push_back({connection.socket, events, 0});
      served.push_back(&connection);
    }
    if (poll(polled.data(), polled.size(), MillisecondsUntil(until)) > 0) {
      eventfd_t ignored = 0;
      if (polled[0].revents) eventfd_read(_wake, &ignored);
      for (std::size_t index = 1; index < polled.size(); ++index) {
        Connection& connection = *served[index - 1];
        if (connection.IsSending() && (polled[index].revents & (POLLOUT | POLLERR))) Write(connection);
        if (connection.socket >= 0 && (polled[index].revents & ~POLLOUT)) Read(connection);
      }
    }
    std::erase_if(_connections, [](const Connection& connection) { return connection.socket < 0; });
  }

  /// A connection still sending may hold its own share, and more while all of them together hold less than the most.
  bool MayRead(const Connection& connection) const {
    return connection.isAnswered || connection.request.Bytes().size() < kOwnShare || _heldBytes < kMostHeldBytes;
  }

  /// Closes, of the connections past the most, those that have been answered and sent their answers, then those that
  /// have sent nothing, then those that have sent least, each the oldest first. A connection whose request is whole
  /// is not among them: it has been handed on, or is being answered. Those still sent their answers are not counted.
  void Evict() {
    std::vector<Connection*> order;
    for (Connection& connection : _connections) {
      if (connection.IsWaiting()) order.push_back(&connection);
    }
    const auto weight = [](const Connection* connection) {
      return connection->isAnswered ? 0 : 1 + connection->request.Bytes().size();
    };
    std::ranges::stable_sort(order, {}, weight);
    const std::size_t excess = order.size() - std::min(order.size(), kMostWaiting);
    for (std::size_t index = 0; index < std::min(excess, order.size()); ++index) Drop(*order[index]);
    std::erase_if(_connections, [](const Connection& connection) { return connection.socket < 0; });
  }

  /// Closes, the oldest first, the connections whose answers are still being sent, while they are more than the most
  /// or hold more than the most.
  void ShedAnswers() {
    std::size_t sending = 0, unsent = 0;
    for (const Connection& connection : _connections) {
      sending += connection.IsSending();
      unsent += connection.Unsent();
    }
    for (Connection& connection : _connections) {
      if (sending <= kMostSending && unsent <= kMostUnsentBytes) break;
      if (!connection.IsSending()) continue;
      --sending;
      unsent -= connection.Unsent();
      Drop(connection);
      connection.reply = {};
      connection.sent = 0;
    }
    std::erase_if(_connections, [](const Connection& connection) { return connection.socket < 0; });
  }

  /// Reads what has arrived. A connection done with here, because its request was handed on or because it was closed,
  /// is left without its socket.
  void Read(Connection& connection) {
    char bytes[64 << 10];
    const ssize_t count = recv(connection.socket, bytes, sizeof bytes, MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (count <= 0) return Drop(connection);
    if (connection.isAnswered) return;
    const bool isWhole = connection.request.Add({bytes, std::size_t(count)});
    Account(connection);
    if (isWhole) return HandOn(connection);
    if (connection.request.TakeExpectation()) {
      constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      send(connection.socket, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
  }

  void Write(Connection& connection) {
    const std::string_view left = std::string_view(connection.reply).substr(connection.sent);
    const ssize_t count = send(connection.socket, left.data(), left.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (count < 0) return Drop(connection);
    connection.sent += count;
    if (!connection.IsSending()) {
      connection.reply = {};
      connection.sent = 0;
      shutdown(connection.socket, SHUT_WR);
      connection.deadline = steady_clock::now() + kTimeToSendARequest;
    }
    Account(connection);
  }

  /// Gives a whole request to a worker, or, when too many wait for one already, answers that the service is busy.
  void HandOn(Connection& connection) {
    if (_queued >= kMostQueued) {
      connection.request = Arrival(0);
      connection.isAnswered = true;
      connection.reply = _front._busyReply;
      connection.deadline = steady_clock::now() + kTimeToTakeAReply;
      Account(connection);
      return Write(connection);
    }
    ++_queued;
    // What the request holds goes on counting until the worker has answered it.
    _front._workers->enqueue([this, socket = std::exchange(connection.socket, -1), request = connection.request.Take(),
                              held = std::exchange(connection.held, 0)] {
      --_queued;
      _front.Answer(socket, request);
      _heldBytes -= held;
      Wake();
    });
  }

  /// Brings what the connection counts for in `_heldBytes` up to date.
  void Account(Connection& connection) {
    const std::size_t held = connection.request.HeldBytes() + connection.reply.size() - connection.sent;
    _heldBytes += held - std::exchange(connection.held, held);
  }

  /// Closes a connection.
  void Drop(Connection& connection) {
    _heldBytes -= std::exchange(connection.held, 0);
    Close(std::exchange(connection.socket, -1));
  }

  Front& _front;
  const int _wake;
  std::atomic<bool> _isStopping = false;
  std::atomic<std::size_t> _heldBytes = 0;
  std::atomic<std::size_t> _queued = 0;
  std::mutex _mutex;
  std::vector<Connection> _arrivals;
  std::vector<Connection> _connections;  ///< Oldest first; only the gatherer's thread touches them.
  std::thread _thread;
};

Front::Front(int workerCount, std::size_t mostBodyBytes, std::string busyReply)
    : _mostBodyBytes(std::min(mostBodyBytes, kMostHeldBytes)),
      _busyReply(std::move(busyReply)),
      _workers(std::make_unique<httplib::ThreadPool>(workerCount)),
      _gatherer(std::make_unique<Gatherer>(*this)) {
  new_task_queue = [] { return new AtOnce; };
  set_payload_max_length(_mostBodyBytes);
}

Front::~Front() {
  // The workers answer what they were handed, and then nothing more can be handed to them. What lingers then is closed.
  _gatherer->Stop();
  _workers->shutdown();
}

void Front::AllowManyPending() { ::listen(svr_sock_, SOMAXCONN); }

bool Front::process_and_close_socket(socket_t socket) {
  _gatherer->Add(socket);
  return true;
}

void Front::Answer(socket_t socket, const std::string& request) {
  GatheredStream stream(socket, request);
  bool isClosed = false;
  process_request(stream, true, isClosed, nullptr);
  _gatherer->Linger(socket, stream.TakeUnsent());
}

}  // namespace zumi::service
