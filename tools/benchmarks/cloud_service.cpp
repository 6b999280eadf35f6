// The local cloud service under the loads that a hostile client on this computer may put on it, each beside real
// requests. The service runs as the program cupcakes-cloud, so that its memory is its own.

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "benchmarks/benchmark.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/core/web_token.h"
#include "support/test_cloud.h"

namespace zumi {
namespace {

constexpr const char* kVideo = "/videos/ocean_friends.mp4";

class Connection {
 public:
  /// With `bufferBytes`, the connection holds no more than about that of what it is sent and does not read.
  explicit Connection(int port, int bufferBytes = 0) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    if (bufferBytes > 0) setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    _isOpen = connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  Connection(const Connection&) = delete;
  ~Connection() { close(_socket); }

  /// False when the service has closed the connection first.
  bool Send(std::string_view bytes) const {
    for (std::size_t sent = 0; _isOpen && sent < bytes.size();) {
      const ssize_t count = send(_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (count <= 0) return false;
      sent += count;
    }
    return _isOpen;
  }

  /// The first bytes of the answer, once they have come, left to be received; empty after 5 s without.
  std::string Peek() const {
    char bytes[16];
    pollfd polled{_socket, POLLIN, 0};
    if (!_isOpen || poll(&polled, 1, 5'000) != 1) return "";
    const ssize_t count = recv(_socket, bytes, sizeof bytes, MSG_PEEK);
    return std::string(bytes, std::max<ssize_t>(count, 0));
  }

  /// What arrives until the service closes the connection, or is silent for 20 s.
  std::string Receive() const {
    std::string received;
    char bytes[64 << 10];
    for (pollfd polled{_socket, POLLIN, 0}; _isOpen && poll(&polled, 1, 20'000) == 1;) {
      const ssize_t count = recv(_socket, bytes, sizeof bytes, 0);
      if (count <= 0) break;
      received.append(bytes, count);
    }
    return received;
  }

 private:
  int _socket;
  bool _isOpen = false;
};

std::string Get(std::string_view path, std::string_view headers = "") {
  return fmt::format("GET {} HTTP/1.1\r\nHost: cloud.localhost\r\n{}\r\n", path, headers);
}

std::string Operation(std::string_view name, const Json& fields, const std::string& passphrase) {
  const std::string jwt = WebToken::Sign(JsonText(fields), passphrase);
  return fmt::format(
      "POST /api.php?op={} HTTP/1.1\r\nHost: cloud.localhost\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\njwt={}",
      name, 4 + jwt.size(), jwt);
}

const std::string& Registration() {
  static const std::string request = Operation("register_device", Json::object(), TestCloud::kPublicPassphrase);
  return request;
}

/// The result object of an operation, sent whole and read whole.
Json Ask(int port, std::string_view name, const Json& fields, const std::string& passphrase) {
  const Connection connection(port);
  connection.Send(Operation(name, fields, passphrase));
  const std::string answer = connection.Receive();
  return ParseJson(answer.substr(answer.find("\r\n\r\n") + 4)).at("data");
}

struct Timed {
  double milliseconds;
  bool isRegistered;
  std::string status;  ///< Of the answer, as its first line gives it.
};

/// A register_device request sent whole, until its whole answer.
Timed Register(int port) {
  Timed timed{};
  timed.milliseconds = Milliseconds([&] {
    const Connection connection(port);
    connection.Send(Registration());
    const std::string answer = connection.Receive();
    timed.isRegistered = answer.find("device_token") != std::string::npos;
    timed.status = answer.substr(0, answer.find('\r'));
  });
  return timed;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

std::size_t BodyBytes(const std::string& answer) { return answer.size() - answer.find("\r\n\r\n") - 4; }

}  // namespace

BENCHMARK(CloudServiceUnderManyRanges) {
  const StandaloneCloud service;
  const Connection whole(service.Port());
  whole.Send(Get(kVideo));
  const std::size_t videoBytes = BodyBytes(whole.Receive());

  std::string ranges = "Range: bytes=0-";
  for (int range = 1; range < 2'700; ++range) ranges += ",0-";
  const std::string request = Get(kVideo, ranges + "\r\n");
  std::vector<std::unique_ptr<Connection>> unread;
  for (int count = 0; count < 4; ++count) {
    unread.push_back(std::make_unique<Connection>(service.Port(), 4096));
    unread.back()->Send(request);
  }
  const Connection reader(service.Port());
  reader.Send(request);
  Report("2,700 ranges of a video file: the answer's body, against the file's", double(BodyBytes(reader.Receive())),
         double(videoBytes), "bytes");
  Register(service.Port());  // After the four, which are then answered.
  Report("Four such requests unread: the service's peak memory", PeakMebibytes(service.Process()), 100, "MiB");
}

BENCHMARK(CloudServiceUnderSlowReaders) {
  const StandaloneCloud service;
  std::vector<std::unique_ptr<Connection>> readers;
  for (int count = 0; count < 40; ++count) {
    readers.push_back(std::make_unique<Connection>(service.Port(), 4096));
    readers.back()->Send(Get(kVideo));
  }
  // Those that came at once past the workers' queue are told that the service is busy.
  std::size_t busy = 0;
  for (const auto& reader : readers) busy += reader->Peek().starts_with("HTTP/1.1 503");
  std::vector<double> times;
  for (int count = 0; count < 5; ++count) {
    const Timed timed = Register(service.Port());
    if (!timed.isRegistered) throw std::runtime_error("not registered beside the slow readers: [" + timed.status + "]");
    times.push_back(timed.milliseconds);
  }
  Report(fmt::format("40 slow readers of a video ({} of them told at once that the service is busy): "
                     "register_device, the slowest of 5",
                     busy),
         *std::ranges::max_element(times), 1000, "ms");

  // The largest answer is a copy of save data, which may be nearly as large as a request: far more than the system
  // buffers for each connection.
  const std::string device =
      Ask(service.Port(), "register_device", Json::object(), TestCloud::kPublicPassphrase).at("device_token");
  const Json session = Ask(service.Port(), "signup_anon", {{"device_token", device}}, TestCloud::kDevicePassphrase);
  const Json asked = {{"device_token", device}, {"user_token", session.at("user_token")}, {"game_id", 1}};
  Json stored = asked;
  stored["game_data"] = std::string(8 << 20, 'A');
  Ask(service.Port(), "set_game_data", stored, session.at("jwt_passphrase"));
  const std::string request = Operation("get_game_data", asked, session.at("jwt_passphrase"));
  for (int count = 0; count < 100; ++count) {
    readers.push_back(std::make_unique<Connection>(service.Port(), 4096));
    readers.back()->Send(request);
    readers.back()->Peek();  // Answered before the next, so that none is told that the service is busy.
  }
  const Timed timed = Register(service.Port());
  if (!timed.isRegistered) throw std::runtime_error("not registered beside the slow readers: [" + timed.status + "]");
  Report("100 slow readers of 8 MiB of save data: the service's peak memory", PeakMebibytes(service.Process()), 300,
         "MiB");
}

BENCHMARK(CloudServiceUnderNearlyWholeBodies) {
  const StandaloneCloud service;
  const std::string head = fmt::format(
      "POST /api.php?op=register_device HTTP/1.1\r\nHost: cloud.localhost\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n",
      16 << 20);
  const std::string body((16 << 20) - 1, 'a');
  std::atomic<bool> isDone = false;
  std::vector<std::jthread> holders;
  for (int count = 0; count < 5; ++count) {
    holders.emplace_back([&] {
      // Each connection holds what it has sent until the service closes it, and is then made again.
      while (!isDone) {
        const Connection connection(service.Port());
        if (connection.Send(head) && connection.Send(body)) connection.Receive();
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));  // For the holders to have sent most of theirs.
  std::vector<double> times;
  std::size_t unregistered = 0;
  for (int count = 0; count < 100; ++count) {
    const Timed timed = Register(service.Port());
    unregistered += !timed.isRegistered;
    times.push_back(timed.milliseconds);
  }
  isDone = true;
  Report("Five bodies of 16 MiB - 1 held and sent again: register_device, median of 100", Median(times), 100, "ms");
  Report("... the slowest of them", *std::ranges::max_element(times), 1000, "ms");
  Report("... the service's peak memory", PeakMebibytes(service.Process()), 200, "MiB");
  if (unregistered > 0) throw std::runtime_error(fmt::format("{} devices were not registered", unregistered));
}

BENCHMARK(CloudServiceUnderAConnectionFlood) {
  const StandaloneCloud service;
  std::atomic<bool> isDone = false;
  std::atomic<long> made = 0;
  std::vector<std::jthread> flooders;
  for (int count = 0; count < 8; ++count) {
    flooders.emplace_back([&] {
      // Each keeps its last 500 connections open, and sends nothing on them.
      std::vector<std::unique_ptr<Connection>> open(500);
      for (std::size_t next = 0; !isDone; next = (next + 1) % open.size(), ++made) {
        open[next] = std::make_unique<Connection>(service.Port());
      }
    });
  }
  std::size_t unanswered = 0;
  constexpr int kRequests = 400;
  const double milliseconds = Milliseconds([&] {
    std::vector<std::jthread> clients;
    std::atomic<std::size_t> lost = 0;
    for (int client = 0; client < 4; ++client) {
      clients.emplace_back([&] {
        for (int request = 0; request < kRequests / 4; ++request) lost += !Register(service.Port()).isRegistered;
      });
    }
    clients.clear();
    unanswered = lost;
  });
  isDone = true;
  Report(
      fmt::format("A flood of {:.0f} new connections a second: of {} register_device requests sent whole, unanswered",
                  double(made) / milliseconds * 1000, kRequests),
      double(unanswered), 0, "");
}

}  // namespace zumi
