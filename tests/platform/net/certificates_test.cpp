/*
 * Runs an HTTPS server on a loopback port, under a certificate made in memory, and asks the client
 * under test to fetch from it. A second client with verification turned off fetches the page
 * first, which proves that the server answers, so a refusal afterwards is not that of a dead
 * server. The reply is then delivered by hand on the test's own thread until no work is pending.
 */
#include <memory>
#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>

#include "platform/core/background.h"
#include "platform/net/http.h"

namespace zumi {
namespace {

/// Serves HTTPS on loopback, under a certificate whose only flaw is that it signed itself.
class SelfSignedServer {
 public:
  SelfSignedServer() {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> owner(X509_new(), X509_free);
    X509* certificate = owner.get();
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    // Valid from an hour ago until an hour ahead, so that the dates give no reason for a refusal.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key.get());
    // Signing comes last, since the signature covers the fields set above.
    X509_sign(certificate, key.get(), EVP_sha256());

    _server.emplace(certificate, key.get());
    _server->Get("/", [](const httplib::Request&, httplib::Response& out) { out.body = "hello"; });
    _port = _server->bind_to_any_port(kHost);
    if (_port < 0) throw std::runtime_error("no free loopback port");
    // The port is bound before the thread starts, so Url() can name it at once. The constructor
    // then waits for the server to run, because stop() does nothing to a server that is not yet
    // listening, and the destructor would wait for the thread without end.
    _thread = std::jthread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) std::this_thread::yield();
  }
  ~SelfSignedServer() { _server->stop(); }

  std::string Url() const { return std::string("https://") + kHost + ":" + std::to_string(_port); }

 private:
  static constexpr char kHost[] = "127.0.0.1";

  std::optional<httplib::SSLServer> _server;
  int _port = 0;
  // Declared last and so destroyed first: its destructor joins the thread while the server it uses
  // still exists.
  std::jthread _thread;
};

TEST(Https, AServerThatNoAuthorityVouchesForIsRefused) {
  const SelfSignedServer server;
  httplib::Client credulous(server.Url());
  credulous.enable_server_certificate_verification(false);
  const httplib::Result answer = credulous.Get("/");
  ASSERT_TRUE(answer && answer->body == "hello");

  Http::Reply reply;
  Http::Get(server.Url(), Object::Forever(), [&](const Http::Reply& arrived) { reply = arrived; });
  while (PendingWork::Any()) {
    MainThread::DeliverMessages();
    std::this_thread::yield();
  }
  Http::Shutdown();

  EXPECT_THAT(reply.error, testing::HasSubstr("certificate"));
  EXPECT_EQ(reply.body, "");
}

}  // namespace
}  // namespace zumi
