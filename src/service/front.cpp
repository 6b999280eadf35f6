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
/// Connections still sending. Past it the one that has waited longest goes, so that these never take every descriptor.
constexpr std::size_t kMostWaiting = 256;
/// Of the requests that have arrived and not yet been answered. Past it nothing more is read until some are.
constexpr std::size_t kMostHeldBytes = 64 << 20;

int MillisecondsUntil(Moment moment) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(moment - steady_clock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, 60'000));
}

void Close(int socket) {
  shutdown(socket, SHUT_RDWR);
  close(socket);
}

/// A request that has arrived whole, and the connection on which it is answered.
class GatheredStream final : public httplib::Stream {
 public:
  GatheredStream(int socket, const std::string& request)
      : _socket(socket), _request(request), _deadline(steady_clock::now() + kTimeToTakeAReply) {}

  bool is_readable() const override { return _read < _request.size(); }
  bool is_writable() const override {
    pollfd polled{_socket, POLLOUT, 0};
    return poll(&polled, 1, MillisecondsUntil(_deadline)) == 1 && !(polled.revents & (POLLERR | POLLHUP));
  }

  ssize_t read(char* bytes, size_t count) override {
    count = std::min(count, _request.size() - _read);
    std::memcpy(bytes, _request.data() + _read, count);
    _read += count;
    return static_cast<ssize_t>(count);
  }

  /// A client that does not take its reply in time loses it.
  ssize_t write(const char* bytes, size_t count) override {
    std::size_t sent = 0;
    while (sent < count && is_writable()) {
      const ssize_t written = send(_socket, bytes + sent, count - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (written < 0 && errno != EAGAIN && errno != EINTR) break;
      sent += std::max<ssize_t>(written, 0);
    }
    return sent == count ? static_cast<ssize_t>(count) : -1;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(getsockname, ip, port); }
  socket_t socket() const override { return _socket; }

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
  Moment _deadline;
};

/// The library's accept loop hands each connection to this, on its own thread, and goes on at once.
struct AtOnce : httplib::TaskQueue {
  void enqueue(std::function<void()> task) override { task(); }
  void shutdown() override {}
};

}  // namespace

/// Holds the connections that are still sending their requests, on a thread of its own.
class Front::Gatherer {
 public:
  explicit Gatherer(Front& front) : _front(front), _wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (_wake < 0) throw std::runtime_error("no event descriptor for the service");
    _thread = std::thread(&Gatherer::Run, this);
  }

  ~Gatherer() {
    Stop();
    for (const Waiting& waiting : _waiting) {
      if (waiting.socket >= 0) Close(waiting.socket);
    }
    for (const auto& arrival : _arrivals) Close(arrival.first);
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
    _arrivals.push_back({socket, false});
    Wake();
  }

  /// Reads and drops what more comes on a connection that has been answered, and closes it when the client does.
  /// Closed at once, it would be reset, and a client still sending a request too large would lose its answer.
  void Linger(int socket) {
    shutdown(socket, SHUT_WR);
    const std::lock_guard lock(_mutex);
    _arrivals.push_back({socket, true});
    Wake();
  }

  /// A worker has answered a request of `bytes`.
  void Release(std::size_t bytes) {
    _heldBytes -= bytes;
    Wake();
  }

 private:
  struct Waiting {
    int socket;
    Moment deadline;
    Arrival request;
    bool isLingering = false;
  };

  void Wake() const { eventfd_write(_wake, 1); }

  void Run() {
    std::vector<pollfd> polled;
    while (!_isStopping) {
      TakeArrivals();
      const bool mayRead = _heldBytes < kMostHeldBytes;
      polled.assign(1, {_wake, POLLIN, 0});
      Moment next = steady_clock::now() + std::chrono::minutes(1);
      for (Waiting& waiting : _waiting) {
        if (waiting.deadline <= steady_clock::now()) Drop(waiting);
        if (mayRead) polled.push_back({waiting.socket, POLLIN, 0});
        if (waiting.socket >= 0) next = std::min(next, waiting.deadline);
      }
      if (poll(polled.data(), polled.size(), MillisecondsUntil(next)) > 0) {
        eventfd_t ignored = 0;
        if (polled[0].revents) eventfd_read(_wake, &ignored);
        for (std::size_t index = 1; index < polled.size(); ++index) {
          if (polled[index].revents) Read(_waiting[index - 1]);
        }
      }
      std::erase_if(_waiting, [](const Waiting& waiting) { return waiting.socket < 0; });
    }
  }

  void TakeArrivals() {
    const std::lock_guard lock(_mutex);
    for (const auto& [socket, isLingering] : _arrivals) {
      if (_waiting.size() >= kMostWaiting) {
        Drop(_waiting.front());
        _waiting.erase(_waiting.begin());
      }
      _waiting.push_back(
          {socket, steady_clock::now() + kTimeToSendARequest, Arrival(_front._mostBodyBytes), isLingering});
    }
    _arrivals.clear();
  }

  /// Reads what has arrived. A connection done with here, because its request was handed on or because it was closed,
  /// is left without its socket.
  void Read(Waiting& waiting) {
    char bytes[64 << 10];
    const ssize_t count = recv(waiting.socket, bytes, sizeof bytes, MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (count <= 0) return Drop(waiting);
    if (waiting.isLingering) return;
    const std::size_t had = waiting.request.Bytes().size();
    const bool isWhole = waiting.request.Add({bytes, std::size_t(count)});
    _heldBytes += waiting.request.Bytes().size() - had;
    if (isWhole) {
      _front._workers->enqueue([this, socket = std::exchange(waiting.socket, -1), request = waiting.request.Take()] {
        _front.Answer(socket, request);
        Release(request.size());
      });
      return;
    }
    if (waiting.request.TakeExpectation()) {
      constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      send(waiting.socket, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
  }

  /// Closes a connection that is still sending.
  void Drop(Waiting& waiting) {
    _heldBytes -= waiting.request.Bytes().size();
    Close(std::exchange(waiting.socket, -1));
  }

  Front& _front;
  const int _wake;
  std::atomic<bool> _isStopping = false;
  std::atomic<std::size_t> _heldBytes = 0;
  std::mutex _mutex;
  std::vector<std::pair<int, bool>> _arrivals;  ///< Sockets, and whether each lingers.
  std::vector<Waiting> _waiting;                ///< Oldest first; only the gatherer's thread touches them.
  std::thread _thread;
};

Front::Front(int workerCount, std::size_t mostBodyBytes)
    : _mostBodyBytes(std::min(mostBodyBytes, kMostHeldBytes)),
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
  _gatherer->Linger(socket);
}

}  // namespace zumi::service
