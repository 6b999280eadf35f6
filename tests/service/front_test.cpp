#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "service/database.h"
#include "service/service_test.h"
#include "support/harness.h"

namespace zumi {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

/// A connection of the test's own, for what no client library sends.
class Connection {
 public:
  /// With `bufferBytes`, the connection holds no more than about that of what it is sent and does not read.
  explicit Connection(int port, int bufferBytes = 0) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    if (bufferBytes > 0) setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ADD_FAILURE() << "no connection";
  }
  Connection(const Connection&) = delete;
  ~Connection() { close(_socket); }

  void Send(std::string_view bytes) const { send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  /// Sends, of `bytes` from `sent` on, as much as the connection takes at once.
  void SendSome(std::string_view bytes, std::size_t& sent) const {
    const ssize_t count = send(_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    sent += std::max<ssize_t>(count, 0);
  }

  /// Whether the service has neither closed the connection nor sent anything on it.
  bool IsQuiet() const {
    pollfd polled{_socket, POLLIN, 0};
    return poll(&polled, 1, 0) == 0;
  }

  int Socket() const { return _socket; }

  /// What arrives until `stop` has, or the service closes the connection; anything more after a silence of 20 s is a
  /// failure.
  std::string Receive(std::string_view stop = {}) const {
    std::string received;
    char bytes[4096];
    for (pollfd polled{_socket, POLLIN, 0}; stop.empty() || !received.ends_with(stop);) {
      if (poll(&polled, 1, 20'000) != 1) {
        ADD_FAILURE() << "the service neither answered nor closed the connection";
        break;
      }
      const ssize_t count = recv(_socket, bytes, sizeof bytes, 0);
      if (count <= 0) break;
      received.append(bytes, count);
    }
    return received;
  }

 private:
  int _socket;
};

std::int64_t DeviceCount(const ScratchFolder& folder) {
  return service::Database(folder / "cloud.sqlite").First("SELECT count(*) FROM devices")->Integer(0);
}

TEST_F(ServiceTest, AnswersOnlyRequestsMadeToItsOwnNamesFromNoPageButItsOwn) {
  const int port = service.Port();
  const std::string own = fmt::format("127.0.0.1:{}", port);
  const struct {
    std::string host, origin, fetchSite;
    bool isServed;
  } cases[] = {
      {own, "", "", true},
      {fmt::format("LocalHost:{}", port), "", "", true},
      {"cloud.localhost", "", "", true},
      {fmt::format("cloud.localhost:{}", port), fmt::format("http://cloud.localhost:{}", port), "", true},
      {own, "http://" + own, "same-origin", true},
      {own, "null", "same-origin", true},
      {"rebind.attacker.example", "", "", false},
      {fmt::format("rebind.attacker.example:{}", port), "", "", false},
      {"127.0.0.1:1", "", "", false},
      {"127.0.0.1", "", "", false},
      {own, "http://evil.example", "", false},
      {own, "http://" + own + ".evil.example", "", false},
      {own, "null", "cross-site", false},
      {own, "null", "", false},
  };
  testing::internal::CaptureStderr();
  std::int64_t devices = 0;
  for (const auto& [host, origin, fetchSite, isServed] : cases) {
    httplib::Headers headers = {{"Host", host}};
    if (!origin.empty()) headers.emplace("Origin", origin);
    if (!fetchSite.empty()) headers.emplace("Sec-Fetch-Site", fetchSite);
    const httplib::Params form = {{"jwt", WebToken::Sign("{}", TestCloud::kPublicPassphrase)}};
    const httplib::Result reply = http.Post("/api.php?op=register_device", headers, form);
    ASSERT_TRUE(reply) << host;
    EXPECT_EQ(reply->status, isServed ? 200 : 403) << host << " " << origin;
    EXPECT_EQ(DeviceCount(folder), devices += isServed) << "only a request served reaches its operation";
    if (!isServed) EXPECT_THAT(reply->body, HasSubstr("<p>This service ")) << host << " " << origin;
  }
  const Connection nameless(port);
  nameless.Send("GET /privacy HTTP/1.0\r\n\r\n");
  EXPECT_THAT(nameless.Receive(), StartsWith("HTTP/1.1 403"));

  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::ranges::count(log, '\n'), 9) << log;
  EXPECT_THAT(log, HasSubstr("warning: Cloud service: refused POST /api.php with Host [rebind.attacker.example] and "
                             "Origin []\n"));
  EXPECT_THAT(log, HasSubstr("with Host [" + own + "] and Origin [http://evil.example]\n"));
}

TEST(Service, BehindOtherNamesItAnswersToThoseNames) {
  const StandaloneCloud named(
      {"--host", "Cloud.Example.org", "--host", "cloud.example.org:8443", "--host", "zumi_cloud:8787"});
  httplib::Client client(named.Url());
  for (const auto& [host, status] : {std::pair{"cloud.example.org", 200},
                                     {"cloud.example.org:8443", 200},
                                     {"zumi_cloud:8787", 200},
                                     {"cloud.example.org:8444", 403},
                                     {"example.org", 403}}) {
    const httplib::Headers headers = {{"Host", host}, {"Origin", std::string("https://") + host}};
    const httplib::Result reply = client.Get("/reset-password?token=none", headers);
    ASSERT_TRUE(reply) << host;
    EXPECT_EQ(reply->status, status) << host;
  }
}

TEST_F(ServiceTest, EveryAnswerKeepsItselfOutOfCachesReferrersAndFrames) {
  const httplib::Params token = {{"jwt", WebToken::Sign("{}", TestCloud::kPublicPassphrase)}};
  const httplib::Result replies[] = {
      http.Get("/reset-password?token=none"),
      http.Get("/privacy"),
      http.Get("/app/id200000102"),
      http.Get("/nowhere"),
      http.Post("/api.php?op=register_device", token),
      http.Post("/api.php?op=register_device", {{"Host", "rebind.attacker.example"}}, token),
      http.Post("/reset-password?token=none", std::string(17 << 20, 'a'), "application/x-www-form-urlencoded"),
  };
  for (const httplib::Result& reply : replies) {
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->get_header_value("Cache-Control"), "no-store") << reply->status << reply->body;
    EXPECT_EQ(reply->get_header_value("Referrer-Policy"), "no-referrer") << reply->status;
    EXPECT_EQ(reply->get_header_value("Content-Security-Policy"), "frame-ancestors 'none'") << reply->status;
  }
}

TEST_F(ServiceTest, IdleAndTricklingConnectionsKeepNoRequestWaitingAndAreClosed) {
  std::vector<std::unique_ptr<Connection>> idle;
  for (int i = 0; i < 200; ++i) {
    idle.push_back(std::make_unique<Connection>(service.Port()));
    if (i % 2)
      idle.back()->Send(
          fmt::format("POST /api.php?op=register_device HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n", service.Port()));
  }
  // The service is not timed: a reply that does not come within the time-out is one that was kept waiting.
  http.set_read_timeout(std::chrono::seconds(6));
  EXPECT_EQ(Outcome(Send("register_device", Json::object(), TestCloud::kPublicPassphrase)), "ok");
  for (const auto& connection : idle) EXPECT_EQ(connection->Receive(), "");
}

TEST_F(ServiceTest, AHostileRequestIsAnsweredAtOnceAndARefusedOneGetsAPageThatSaysWhy) {
  using namespace std::string_literals;
  UseFixtures();
  const std::string own = fmt::format("127.0.0.1:{}", service.Port());
  const std::string video = "/videos/ocean_friends.mp4";
  const std::size_t videoBytes = http.Get(video)->body.size();
  const std::string form = "jwt=" + WebToken::Sign("{}", TestCloud::kPublicPassphrase) + "&padding=";
  const std::string padding((16 << 20) + 1 - form.size(), 'a');
  const auto get = [](const std::string& path, const std::string& headers) {
    return "GET " + path + " HTTP/1.1\r\n" + headers + "\r\n";
  };
  std::string manyRanges = "Range: bytes=0-";
  for (int range = 1; range < 2'700; ++range) manyRanges += ",0-";
  const struct {
    std::string request, status, shows;
  } cases[] = {
      {"NONSENSE\r\n\r\n", "400", "The request could not be read."},
      {get("/" + std::string(10'000, 'a'), "Host: cloud.localhost\r\n"), "414", "address is longer"},
      {get("/nowhere", "Host: cloud.localhost\r\n"), "404", "There is nothing at this address."},
      {"POST /privacy HTTP/1.1\r\nHost: cloud.localhost\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n\r\n", "400",
       "could not be read"},
      {"POST /privacy HTTP/1.1\r\nHost: cloud.localhost\r\nContent-Length: 99999999\r\n\r\n", "413",
       "more than this service takes"},
      {fmt::format("POST /api.php?op=register_device HTTP/1.1\r\nHost: cloud.localhost\r\n"
                   "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n"
                   "{:x}\r\n{}\r\n{:x}\r\n{}\r\n0\r\n\r\n",
                   form.size(), form, padding.size(), padding),
       "413", "more than this service takes"},
      {"GET /privacy HTTP/1.1\nHost: cloud.localhost\n\n", "400", "could not be read"},
      {get("/privacy", "Host: " + own + "\0.evil.example\r\n"s), "400", "could not be read"},
      {get("/privacy", "Host: " + own + "\r\nHost : rebind.attacker.example\r\n"), "400", "could not be read"},
      {get("/privacy", "Host: " + own + "\r\nOrigin: http://" + own + "\0.evil.example\r\n"s), "400",
       "could not be read"},
      {get("/privacy", "Host: " + own + "\r\nOrigin : http://evil.example\r\n"), "400", "could not be read"},
      {get(video, "Host: cloud.localhost\r\n" + manyRanges + "\r\n"), "200",
       fmt::format("Content-Length: {}\r\n", videoBytes)},
      {get(video, "Host: cloud.localhost\r\nRange: bytes=0-,0-\r\n" + manyRanges + "\r\n"), "200",
       fmt::format("Content-Length: {}\r\n", videoBytes)},
      {get(video, "Host: cloud.localhost\r\nRange: bytes=0-99,50-149\r\n"), "200",
       fmt::format("Content-Length: {}\r\n", videoBytes)},
      {get(video, "Host: cloud.localhost\r\nRange: bytes=0-9,20-29\r\n"), "206", "multipart/byteranges"},
  };
  for (const auto& [request, status, shows] : cases) {
    const Connection connection(service.Port());
    connection.Send(request);
    const std::string reply = connection.Receive();
    EXPECT_THAT(reply, AllOf(StartsWith("HTTP/1.1 " + status), HasSubstr(shows))) << request.substr(0, 60);
    if (status >= "400") EXPECT_THAT(reply, HasSubstr("text/html")) << request.substr(0, 60);
    EXPECT_LT(reply.size(), videoBytes + 1000) << request.substr(0, 60);
  }
  EXPECT_EQ(DeviceCount(folder), 0) << "no refused request reaches its operation";
}

/// Each load is what a hostile client on this computer may put on the service, and a real request comes beside it. The
/// service is not timed: a reply that does not come within the client's time-out is one that was kept waiting.
TEST_F(ServiceTest, UnderAHostileLoadARealRequestIsStillAnsweredAtOnce) {
  const int port = service.Port();
  const std::string nearlyWhole =
      fmt::format("POST /privacy HTTP/1.1\r\nHost: cloud.localhost\r\nContent-Length: {}\r\n\r\n{}", 16 << 20,
                  std::string((16 << 20) - 1, 'a'));
  const std::string jwt = WebToken::Sign("{}", TestCloud::kPublicPassphrase);
  const std::string registration = fmt::format(
      "POST /api.php?op=register_device HTTP/1.1\r\nHost: cloud.localhost\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\njwt={}",
      4 + jwt.size(), jwt);
  // An answer far larger than what the system buffers for a client that reads nothing.
  const Phone phone = NewPhone();
  service::Database(folder / "cloud.sqlite")
      .Run("INSERT INTO game_data SELECT user_id, 1, 0, ? FROM sessions", {std::string(8 << 20, 'A')});
  const std::string asking =
      WebToken::Sign(JsonText({{"device_token", phone.deviceToken}, {"user_token", phone.userToken}, {"game_id", 1}}),
                     phone.passphrase);
  const std::string largeAnswer = fmt::format(
      "POST /api.php?op=get_game_data HTTP/1.1\r\nHost: cloud.localhost\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\njwt={}",
      4 + asking.size(), asking);
  using Connections = std::vector<std::unique_ptr<Connection>>;
  std::optional<service::Database> locked;
  std::optional<service::Database::Transaction> lock;
  const struct {
    const char* name;
    std::function<void(Connections&)> load;
    /// What holds of the load's connections once the real request has been answered.
    std::function<void(const Connections&)> after;
    int status;  ///< The real request's.
  } loads[] = {
      {"more work than the workers can take, while the data is locked",
       [&](Connections& held) {
         locked.emplace(folder / "cloud.sqlite");
         lock.emplace(*locked);
         for (int request = 0; request < 90; ++request) {
           held.push_back(std::make_unique<Connection>(port));
           held.back()->Send(registration);
         }
       },
       [&](const Connections& held) {
         lock.reset();
         std::size_t busy = 0;
         for (const auto& connection : held) busy += connection->Receive().starts_with("HTTP/1.1 503");
         EXPECT_GT(busy, 0u) << "the ones past the most are told at once that the service is busy";
         EXPECT_LT(busy, held.size());
       },
       503},
      {"bodies one byte short of the most",
       [&](Connections& held) {
         std::vector<std::size_t> sent(5, 0);
         for (std::size_t index = 0; index < sent.size(); ++index) held.push_back(std::make_unique<Connection>(port));
         // Until the service takes no more of them.
         for (bool hasTaken = true; hasTaken;) {
           std::vector<pollfd> polled;
           for (std::size_t index = 0; index < held.size(); ++index) {
             if (sent[index] < nearlyWhole.size()) polled.push_back({held[index]->Socket(), POLLOUT, 0});
           }
           hasTaken = !polled.empty() && poll(polled.data(), polled.size(), 500) > 0;
           for (std::size_t index = 0; index < held.size(); ++index) held[index]->SendSome(nearlyWhole, sent[index]);
         }
       },
       [](const Connections& held) {
         for (const auto& holder : held) EXPECT_TRUE(holder->IsQuiet()) << "answered while these still hold";
       },
       200},
      {"clients that read nothing of a large answer",
       [&](Connections& held) {
         for (int reader = 0; reader < 8; ++reader) {
           held.push_back(std::make_unique<Connection>(port, 4096));
           held.back()->Send(largeAnswer);
         }
         // Until every answer has begun to arrive, so that the service holds them all at once.
         for (const auto& reader : held) {
           pollfd polled{reader->Socket(), POLLIN, 0};
           poll(&polled, 1, 60'000);
         }
       },
       [](const Connections& held) {
         std::size_t whole = 0;
         for (const auto& reader : held) {
           const std::string answer = reader->Receive();
           whole += answer.size() > (8 << 20) && answer.ends_with("}}");
         }
         EXPECT_LT(whole, held.size()) << "the slowest lose their answers, which the service holds no longer";
         EXPECT_GT(whole, 0u);
       },
       200},
      {"a flood of connections that send nothing, among whole requests",
       [&](Connections& held) {
         for (int index = 0; index < 1'200; ++index) {
           held.push_back(std::make_unique<Connection>(port));
           if (index % 60 == 0) held.back()->Send(registration);
         }
       },
       [](const Connections& held) {
         for (std::size_t index = 0; index < held.size(); index += 60) {
           EXPECT_THAT(held[index]->Receive(), StartsWith("HTTP/1.1 200")) << "a whole request is answered";
         }
       },
       200},
  };
  http.set_read_timeout(std::chrono::seconds(5));
  const httplib::Params form = {{"jwt", WebToken::Sign("{}", TestCloud::kPublicPassphrase)}};
  for (const auto& [name, load, after, status] : loads) {
    Connections held;
    load(held);
    const httplib::Result reply = http.Post("/api.php?op=register_device", form);
    EXPECT_TRUE(reply && reply->status == status) << name;
    after(held);
  }
}

TEST_F(ServiceTest, AClientThatWaitsToBeToldToGoOnIsToldOnce) {
  const Connection connection(service.Port());
  const std::string form = "jwt=" + WebToken::Sign("{}", TestCloud::kPublicPassphrase);
  connection.Send(
      fmt::format("POST /api.php?op=register_device HTTP/1.1\r\nHost: cloud.localhost\r\n"
                  "Expect: 100-continue\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                  "Content-Length: {}\r\n\r\n",
                  form.size()));
  EXPECT_EQ(connection.Receive("\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
  connection.Send(form);
  const std::string reply = connection.Receive();
  EXPECT_THAT(reply, AllOf(StartsWith("HTTP/1.1 200"), HasSubstr("device_token")));
  EXPECT_THAT(reply, testing::Not(HasSubstr("100 Continue")));
}

}  // namespace
}  // namespace zumi
