#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <fmt/format.h>

#include "service/database.h"
#include "service/service_test.h"

namespace zumi {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

/// A connection of the test's own, for what no client library sends.
class Connection {
 public:
  explicit Connection(int port) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ADD_FAILURE() << "no connection";
  }
  Connection(const Connection&) = delete;
  ~Connection() { close(_socket); }

  void Send(std::string_view bytes) const { send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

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

TEST_F(ServiceTest, ARefusedRequestGetsAPageThatSaysWhy) {
  const struct {
    std::string request, status, why;
  } cases[] = {
      {"NONSENSE\r\n\r\n", "400", "The request could not be read."},
      {"GET /" + std::string(10'000, 'a') + " HTTP/1.1\r\nHost: cloud.localhost\r\n\r\n", "414", "address is longer"},
      {"GET /nowhere HTTP/1.1\r\nHost: cloud.localhost\r\n\r\n", "404", "There is nothing at this address."},
      {"POST /privacy HTTP/1.1\r\nHost: cloud.localhost\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n\r\n", "400",
       "could not be read"},
      {"POST /privacy HTTP/1.1\r\nHost: cloud.localhost\r\nContent-Length: 99999999\r\n\r\n", "413",
       "more than this service takes"},
  };
  for (const auto& [request, status, why] : cases) {
    const Connection connection(service.Port());
    connection.Send(request);
    EXPECT_THAT(connection.Receive(), AllOf(StartsWith("HTTP/1.1 " + status), HasSubstr("text/html"), HasSubstr(why)))
        << request.substr(0, 60);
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
