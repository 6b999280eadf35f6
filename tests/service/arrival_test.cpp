#include "service/arrival.h"

#include <gmock/gmock.h>

namespace zumi {
namespace {

using service::Arrival;

constexpr std::size_t kMostBodyBytes = 1000;

/// How many bytes, sent one at a time, it takes for the request to count as whole; 0 for never.
std::size_t BytesUntilWhole(const std::string& request) {
  Arrival arrival(kMostBodyBytes);
  for (std::size_t count = 1; count <= request.size(); ++count) {
    if (arrival.Add(request.substr(count - 1, 1))) return count;
  }
  return 0;
}

TEST(Arrival, ARequestIsWholeAtItsLastByteAndOnePastTheLimitsAsSoonAsThatShows) {
  const std::string get = "GET /privacy HTTP/1.1\r\nHost: cloud.localhost\r\n\r\n";
  const std::string post = "POST /api.php HTTP/1.1\r\nContent-Length: 5\r\n\r\n";
  const std::string chunked = "POST /api.php HTTP/1.1\r\ntransfer-encoding: Chunked\r\n\r\n";
  const std::string endlessHead = "GET /" + std::string(70 << 10, 'a');
  const struct {
    std::string request;
    std::size_t wholeAt;
  } cases[] = {
      {get, get.size()},
      {"GET / HTTP/1.0\r\n\r\n", 18},
      {post + "hello", post.size() + 5},
      {post + "hello and what follows", post.size() + 5},
      {chunked + "5\r\nhello\r\n3;name=value\r\nabc\r\n0\r\n\r\n", chunked.size() + 34},
      {chunked + "2\r\nhi\r\n0\r\nChecksum: 1\r\n\r\n", chunked.size() + 25},
      {"POST / HTTP/1.1\r\nContent-Length: 1001\r\n\r\nbody", 41},
      {"POST / HTTP/1.1\r\nContent-Length: lots\r\n\r\nbody", 41},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\nbody", 44},
      {chunked + "3e9\r\n" + std::string(1001, 'a'), chunked.size() + 5},
      {chunked + "x\r\n", chunked.size() + 3},
      {endlessHead, (64 << 10) + 1},
      {"GET / HTTP/1.1\r\nHost: cloud.localhost\r\n", 0},
      {post + "hell", 0},
      {chunked + "5\r\nhello\r\n0\r\n", 0},
  };
  for (const auto& [request, wholeAt] : cases) {
    EXPECT_EQ(BytesUntilWhole(request), wholeAt) << request.substr(0, 100);
    EXPECT_EQ(Arrival(kMostBodyBytes).Add(request), wholeAt != 0) << "all at once: " << request.substr(0, 100);
  }
}

TEST(Arrival, AnExpectationIsTakenOutOfTheHeadToBeAnsweredOnce) {
  Arrival arrival(kMostBodyBytes);
  EXPECT_FALSE(arrival.Add("POST /api.php HTTP/1.1\r\nHost: cloud.localhost\r\nExpect: 100-continue\r\n"));
  EXPECT_FALSE(arrival.TakeExpectation()) << "not before the head is whole";
  EXPECT_FALSE(arrival.Add("Content-Length: 2\r\n\r\n"));
  EXPECT_TRUE(arrival.TakeExpectation());
  EXPECT_FALSE(arrival.TakeExpectation());
  EXPECT_TRUE(arrival.Add("hi"));
  EXPECT_EQ(arrival.Bytes(), "POST /api.php HTTP/1.1\r\nHost: cloud.localhost\r\nContent-Length: 2\r\n\r\nhi");
}

}  // namespace
}  // namespace zumi
