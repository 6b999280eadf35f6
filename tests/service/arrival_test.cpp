#include "service/arrival.h"

#include <gmock/gmock.h>

namespace zumi {
namespace {

using namespace std::string_literals;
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
      {chunked + "258\r\n" + std::string(600, 'a') + "\r\n258\r\n", chunked.size() + 612},
      {chunked + "2\r\nhi!!0\r\n\r\n", chunked.size() + 7},
      {chunked + "2\nhi\r\n0\r\n\r\n", chunked.size() + 2},
      {"GET / HTTP/1.1\nHost: cloud.localhost\n\n", 15},
      {"GET / HTTP/1.1\r\nHost: cloud.localhost\r\rX: 1\r\n\r\n", 39},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1:1\0.evil.example\r\n\r\n"s, 34},
      {"GET / HTTP/1.1\r\nHost : evil.example\r\nHost: cloud.localhost\r\n\r\n", 62},
      {"GET / HTTP/1.1\r\nHost: cloud.localhost\r\n Origin: http://evil.example\r\n\r\n", 71},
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

TEST(Arrival, ABrokenRequestIsHandedOnAsOneThatIsRefusedAndOneTooLargeKeepsItsHead) {
  const std::string head = "POST /api.php HTTP/1.1\r\nHost: cloud.localhost\r\nTransfer-Encoding: chunked\r\n\r\n";
  Arrival tooLarge(kMostBodyBytes);
  EXPECT_TRUE(tooLarge.Add(head + "3e8\r\n" + std::string(1000, 'a') + "\r\n1\r\n"));
  EXPECT_EQ(tooLarge.Bytes(), "POST /api.php HTTP/1.1\r\nHost: cloud.localhost\r\nContent-Length: 1001\r\n\r\n");

  Arrival broken(kMostBodyBytes);
  EXPECT_TRUE(broken.Add("GET / HTTP/1.1\r\nHost: cloud.localhost\0\r\n\r\n"s));
  EXPECT_EQ(broken.Bytes().find("cloud.localhost"), std::string::npos) << broken.Bytes();
}

TEST(Arrival, RangesThatAskForMoreThanTheFileAreTakenOutOfTheHead) {
  const struct {
    std::string ranges;
    bool isKept;
  } cases[] = {
      {"bytes=0-99", true},
      {"bytes=-500", true},
      {"bytes=0-9, 20-29,40-", true},
      {"bytes=0-,0-", false},
      {"bytes=0-99,50-149", false},
      {"bytes=20-29,0-9", false},
      {"bytes=0-9,-500", false},
      {"bytes=0-9,10-19,20-29,30-39,40-49,50-59", false},
      {"bytes=0-,0-\r\nRange: bytes=0-,0-,0-", false},
      {"bytes=0-9\r\nrange: bytes=0-,0-", false},
  };
  for (const auto& [ranges, isKept] : cases) {
    Arrival arrival(kMostBodyBytes);
    EXPECT_TRUE(arrival.Add("GET /videos/a.mp4 HTTP/1.1\r\nRange: " + ranges + "\r\nHost: cloud.localhost\r\n\r\n"));
    EXPECT_EQ(arrival.Bytes().find("Range") != std::string::npos, isKept) << ranges;
    EXPECT_TRUE(arrival.Bytes().ends_with("\r\nHost: cloud.localhost\r\n\r\n")) << ranges;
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
