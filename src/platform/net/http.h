#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/ref.h"

/// Requests over http and https, redirects included. Call these on the main thread. Each request is answered once, at
/// the start of a later frame, unless its owner is gone by then; the request itself goes out regardless.
namespace zumi::Http {

/// The error of a reply cut off as it arrived, for being longer than its request allows.
inline constexpr const char* kReplyTooLarge = "The reply is too large";

struct Reply {
  int status = 0;     ///< 0 when no complete reply arrived.
  std::string body;   ///< Also kept for an error status.
  std::string error;  ///< Empty exactly when a complete reply with a 2xx status arrived.
  /// Counts the body against what replies may hold together until the asker has had it, so that replies waiting for
  /// the main thread do not pile up.
  std::shared_ptr<const void> share;

  bool IsOk() const { return error.empty(); }
};

using Callback = std::function<void(const Reply&)>;

struct FilePart {
  std::string field;
  std::string fileName;
  std::string bytes;
  std::string contentType = "application/octet-stream";
};

/// Sent URL-encoded, or as multipart when it has a file.
struct Form {
  std::vector<std::pair<std::string, std::string>> fields;
  std::optional<FilePart> file;
};

struct Limits {
  int connectSeconds = 10;
  /// A transfer slower than this for `stalledSeconds` is given up: a server that drips holds no download for long.
  int stalledBytesPerSecond = 100;
  int stalledSeconds = 20;
  /// A reply is given up after this long, and a second more for each `leastAverageBytesPerSecond` that it brings or
  /// declares, so that a trickle just above the stall rule cannot hold its share of `inFlightBytes` for ever. Time
  /// spent held, while the others free room, does not count.
  int replySeconds = 30;
  double leastAverageBytesPerSecond = 128 << 10;
  std::size_t replyBytes = 32 << 20;
  /// What all the replies still arriving may hold together, unpacked, so that a bad server adds only so much. A reply
  /// that finds no room waits for it.
  std::size_t inFlightBytes = 48 << 20;
};

void Get(std::string url, Ref<Object> owner, Callback onReply);
/// A reply longer than `mostReplyBytes`, or than the limit for all, is refused as it arrives.
void Post(std::string url, Form form, Ref<Object> owner, Callback onReply, std::size_t mostReplyBytes = SIZE_MAX);

/// Reads a path or a "file://" URL, and answers like a request. `Get` never does, so that no URL from outside can.
void ReadLocalFile(std::string_view pathOrUrl, Ref<Object> owner, Callback onReply);

/// From now on the URLs under `name`, as in "http://cloud.localhost", are served by `baseUrl`. With an empty `baseUrl`
/// they are refused.
void MapHost(std::string name, std::string baseUrl);
/// Where a request for `url` really goes, and so where another program has to look for it.
std::string ReachableUrl(std::string_view url);

/// The host in lower case; empty when `url` is not a well-formed http or https URL.
std::string HostOf(std::string_view url);
bool IsLoopback(std::string_view url);

/// For the requests made from now on.
void SetLimits(Limits limits);
/// The most that replies in flight have held together, since the first request or the last `Shutdown`.
std::size_t MostBytesInFlight();

/// Abandons the requests in flight, unanswered, and ends the client's thread.
void Shutdown();

}  // namespace zumi::Http
