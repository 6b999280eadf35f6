/*
 * Drives the HTTP client against a server on loopback, and checks forms, limits, redirects, mapped
 * hosts and shutdown. A request is started on the test's thread, and its callback runs there too,
 * once messages are delivered, so a test has to call Settle, directly or through Await, before it
 * looks at a reply. Limits are set for the client as a whole, which is why teardown shuts it down
 * and puts the defaults back before the next test.
 */
#include "platform/net/http.h"

#include <map>
#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>

#include "driver/disk.h"
#include "platform/core/background.h"
#include "support/loopback_server.h"

namespace zumi {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::Pair;

std::string Packed(const std::string& bytes) { return LoopbackServer::Packed(bytes); }

// Takes its arguments in the order in which Await passes them: the leading ones, then the owner,
// then the callback.
void Post(std::string url, Http::Form form, Ref<Object> owner, Http::Callback onReply) {
  Http::Post(std::move(url), std::move(form), std::move(owner), std::move(onReply));
}

class HttpTest : public testing::Test {
 protected:
  void TearDown() override {
    Http::Shutdown();
    Http::SetLimits({});
    Background::Finish();
  }

  /// Delivers as the frame loop would, since a reply counts against the budget until its asker has had it.
  static void Settle() {
    while (PendingWork::Any()) MainThread::DeliverMessages();
    // Work can post its message and cease to be pending between the last delivery and the check
    // that ends the loop, so one more delivery picks up what is left.
    MainThread::DeliverMessages();
  }

  /// Makes a request with the given leading arguments, and gives its one reply.
  template <class Request, class... Arguments>
  Http::Reply Await(Request request, Arguments... arguments) {
    // A list and not a single reply, so that a callback run twice, or not at all, is noticed.
    std::vector<Http::Reply> replies;
    request(arguments..., Object::Forever(), [&](const Http::Reply& reply) {
      EXPECT_TRUE(MainThread::IsCurrent());
      replies.push_back(reply);
    });
    // Even a request that fails at once, such as one for an empty URL, must not call back before
    // messages are delivered.
    EXPECT_TRUE(replies.empty());
    Settle();
    EXPECT_EQ(replies.size(), 1u);
    return replies.at(0);
  }

  LoopbackServer _server;
};

TEST_F(HttpTest, FormsArriveIntact) {
  _server.Serve("/api", {.body = "thanks"});
  // The ampersand, equals sign, plus, space and non-ASCII letter would each be altered or split
  // the field if the form were not encoded, and the 10,000 further bytes make it long.
  const std::string value = "a&b=c +ü" + std::string(10'000, 'x');
  Http::Form form{{{"jwt", value}}};
  EXPECT_EQ(Await(Post, _server.Url("/api?op=login"), form).body, "thanks");
  // A file of no bytes must still arrive as a file, with its field name, beside the same text
  // field.
  form.file = {"empty_file", "empty_file.dat", ""};
  EXPECT_TRUE(Await(Post, _server.Url("/api"), form).IsOk());

  const auto requests = _server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].query, "op=login");
  EXPECT_FALSE(requests[0].isMultipart);
  for (const auto& request : requests) EXPECT_THAT(request.fields, ElementsAre(Pair("jwt", value)));
  EXPECT_THAT(requests[1].files, ElementsAre(Pair("empty_file", "")));
}

TEST_F(HttpTest, EveryFailureIsAnsweredWithAnError) {
  ScratchFolder folder;
  Files::Write(folder / "secret", "secret");
  const std::string fileUrl = "file://" + (folder / "secret").string();
  Http::SetLimits({.stalledSeconds = 1, .replyBytes = 1000});
  _server.Serve("/broken", {.status = 500});
  // One byte more than the limit of 1000.
  _server.Serve("/large", {.body = std::string(1001, 'x')});
  // Zeros pack about a thousandfold, so little crosses the wire, yet the reply unpacks to a
  // mebibyte.
  _server.Serve("/packed", {.body = Packed(std::string(1 << 20, '\0')), .headers = {{"Content-Encoding", "gzip"}}});
  _server.Serve("/hangs", {.hangs = true});
  // Faster than any stall rule of old, but too slow to hold a download's place for long.
  _server.Serve("/drips", {.body = std::string(200, 'x'), .bytesPerSecond = 20});
  _server.Serve("/to-file", {.status = 302, .headers = {{"Location", fileUrl}}});
  _server.Serve("/loop", {.status = 302, .headers = {{"Location", "/loop"}}});

  // Each of these must bring exactly one reply, with an error and without a partial body, even
  // where some bytes had already come. The drip, for one, would need 200 / 20 = 10 seconds to
  // finish. The bare file URL shows that Get refuses that scheme when asked directly, and
  // "/to-file" that a redirect is no way round it.
  for (const std::string& url : {_server.Url("/broken"), _server.Url("/large"), _server.Url("/packed"),
                                 _server.Url("/hangs"), _server.Url("/drips"), _server.Url("/to-file"),
                                 _server.Url("/loop"), LoopbackServer().Url(), fileUrl, std::string("")}) {
    const Http::Reply reply = Await(Http::Get, url);
    EXPECT_FALSE(reply.IsOk()) << url;
    EXPECT_EQ(reply.body, "") << url;
  }
  // The very URL that Get refused can be read here, so the refusal was not for want of the file.
  EXPECT_EQ(Await(Http::ReadLocalFile, fileUrl).body, "secret");
  EXPECT_FALSE(Await(Http::ReadLocalFile, fileUrl + "-missing").IsOk());
}

TEST_F(HttpTest, RepliesInFlightHoldNoMoreThanTheirBoundTogetherAndWaitForRoom) {
  constexpr std::size_t kMebibyte = 1 << 20, kBound = 3 * kMebibyte;
  Http::SetLimits({.replyBytes = 2 * kMebibyte, .inFlightBytes = kBound});
  // Each would be let through alone; ten at once would hold three times the bound. Those that say how long they are
  // all arrive in turn; of those that do not, some may hold the rest up, and then one gives way.
  const std::string body(kMebibyte, 'x');
  _server.Serve("/plain", {.body = body});
  _server.Serve("/packed", {.body = Packed(body), .headers = {{"Content-Encoding", "gzip"}}});

  std::map<std::string, std::vector<std::string>> errors;
  for (int i = 0; i < 10; ++i) {
    // Gives "/packed" to 0, 3, 6 and 9 and "/plain" to the other six, which are the counts
    // expected below.
    const std::string path = i % 3 ? "/plain" : "/packed";
    // The path is captured by value, since the callback runs in Settle, when this turn of the loop
    // is long over.
    Http::Get(_server.Url(path), Object::Forever(), [&, path](const Http::Reply& reply) {
      EXPECT_TRUE(!reply.IsOk() || reply.body == body) << path;
      errors[path].push_back(reply.error);
    });
  }
  Settle();

  EXPECT_THAT(errors["/plain"], ElementsAre("", "", "", "", "", ""));
  EXPECT_THAT(errors["/packed"], Each(AnyOf("", "Too much is arriving at once")));
  EXPECT_EQ(errors["/packed"].size(), 4u);
  // Half the bound is 1.5 MiB, more than one plain body of 1 MiB, so the budget was put to real
  // use and the replies did not simply come one by one.
  EXPECT_GT(Http::MostBytesInFlight(), kBound / 2);
  EXPECT_LE(Http::MostBytesInFlight(), kBound);
}

TEST_F(HttpTest, ATrickleIsGivenUpByItsDeadlineWhileTheRepliesItHoldsUpWaitWithoutStalling) {
  constexpr std::size_t kMebibyte = 1 << 20;
  // A reply may take a second, and a second more for each mebibyte. The two trickles hold two thirds of the budget,
  // and the others need more than the third that is left, so they wait longer than the stall rule and their own
  // deadline allow.
  Http::SetLimits({.stalledSeconds = 1,
                   .replySeconds = 1,
                   .leastAverageBytesPerSecond = kMebibyte,
                   .replyBytes = 2 * kMebibyte,
                   .inFlightBytes = 3 * kMebibyte});
  // All but 20 KiB comes at once, and the remaining 20,480 bytes at 1000 a second would take some
  // 20 seconds. Bytes keep coming, so the stall rule does not apply; what ends the reply is its
  // deadline of 1 + 1 = 2 seconds.
  _server.Serve(
      "/trickles",
      {.body = std::string(kMebibyte, 't'), .bytesPerSecond = 1000, .sentBeforeTrickling = kMebibyte - (20 << 10)});
  // At 1.5 MiB, one picture does not fit beside the two trickles, but two fit exactly into the 3
  // MiB once those are gone.
  const std::string body(kMebibyte * 3 / 2, 'x');
  _server.Serve("/picture", {.body = body});

  std::vector<std::string> trickles, pictures;
  for (int i = 0; i < 2; ++i) {
    Http::Get(_server.Url("/trickles"), Object::Forever(),
              [&](const Http::Reply& reply) { trickles.push_back(reply.error); });
  }
  while (_server.Requests().size() < 2) std::this_thread::yield();
  // Both trickles have reached the server by now, so the pictures are asked for after them and
  // find the budget taken.
  for (int i = 0; i < 4; ++i) {
    Http::Get(_server.Url("/picture"), Object::Forever(), [&](const Http::Reply& reply) {
      EXPECT_TRUE(!reply.IsOk() || reply.body == body);
      pictures.push_back(reply.error);
    });
  }
  Settle();

  EXPECT_THAT(trickles, ElementsAre("The reply is too slow", "The reply is too slow"));
  EXPECT_THAT(pictures, ElementsAre("", "", "", ""));
  EXPECT_LE(Http::MostBytesInFlight(), 3 * kMebibyte);
}

TEST_F(HttpTest, ARedirectToAnotherSchemeIsNotEvenTried) {
  for (const std::string scheme : {"ftp", "ftps", "gopher"}) {
    _server.Serve("/away", {.status = 302, .headers = {{"Location", scheme + "://127.0.0.1:1/"}}});
    // The exact message matters: an attempt to connect to port 1 would fail as well, but with
    // another error.
    EXPECT_EQ(Await(Http::Get, _server.Url("/away")).error, "Unsupported protocol") << scheme;
  }
}

TEST_F(HttpTest, AReplyWhoseOwnerIsGoneIsDroppedAndShutdownDoesNotWait) {
  auto owner = std::make_unique<Object>();
  Http::Get(_server.Url("/dropped"), owner.get(), [](const Http::Reply&) { FAIL(); });
  // The owner goes while the request is under way. The server still sees the request, but its
  // callback must not run.
  owner.reset();
  Settle();
  EXPECT_EQ(_server.Requests().size(), 1u);

  _server.Serve("/hangs", {.hangs = true});
  Http::Get(_server.Url("/hangs"), Object::Forever(), [](const Http::Reply&) { FAIL(); });
  EXPECT_TRUE(PendingWork::Any());
  // The server will not answer this one, so Settle can return only because shutdown gives the
  // request up, and it does so without calling back.
  Http::Shutdown();
  Settle();
}

TEST_F(HttpTest, AMappedHostIsServedElsewhereOrRefused) {
  Http::MapHost("http://test.localhost", _server.Url());
  Http::MapHost("http://absent.localhost", "");
  _server.Serve("/old", {.status = 301, .headers = {{"Location", "/new"}}});
  _server.Serve("/new", {.body = "here"});

  // The redirect names only a path, so this also shows that "/new" is looked for on the server
  // that stands in for the host.
  EXPECT_EQ(Await(Http::Get, "http://test.localhost/old").body, "here");
  EXPECT_EQ(Await(Http::Get, "http://absent.localhost/new").error, "Not an http or https URL");
  EXPECT_EQ(Http::ReachableUrl("http://test.localhost/a?b"), _server.Url("/a?b"));
  // The mapped host is only the beginning of this one. A comparison by prefix alone would send it
  // to the wrong server.
  EXPECT_EQ(Http::ReachableUrl("http://test.localhost.example/a"), "http://test.localhost.example/a");
  EXPECT_TRUE(Http::IsLoopback("http://127.0.0.1:80/"));
  EXPECT_FALSE(Http::IsLoopback("http://127.0.0.1.example/"));
  // What stands before the @ is a user name; the host here is example.org.
  EXPECT_FALSE(Http::IsLoopback("http://localhost@example.org/"));
}

}  // namespace
}  // namespace zumi
