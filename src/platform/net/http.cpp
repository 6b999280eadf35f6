/*
 * Gives each request a number, keeps its owner and callback under that number on the main thread,
 * and hands the rest to the transfer thread or, for local files, to a background job. Replies come
 * back through the function that Expect makes, which posts them to the main thread. Hosts are
 * mapped before a URL is checked, so the checks apply to the address really used.
 */
#include "platform/net/http.h"

#include <arpa/inet.h>

#include <algorithm>
#include <map>
#include <memory>

#include <curl/curl.h>

#include "platform/core/background.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/net/transfers.h"

namespace zumi::Http {
namespace {

struct Asker {
  Ref<Object> owner;
  Callback onReply;
};

struct Client {
  Limits limits;
  std::map<std::string, std::string> mappedHosts;
  // Askers stay on the main thread, under a number, so that no other thread ever copies or destroys their `Ref`s.
  std::map<int, Asker> askers;
  // Not reset by Shutdown, so that a late answer to an abandoned request cannot reach a newer
  // asker.
  int lastNumber = 0;
  std::unique_ptr<Transfers> transfers;
};

Client& TheClient() {
  static Client client;
  return client;
}

/// Gives the function that answers the asker, from any thread. Work is pending for as long as that function lives.
std::function<void(Reply)> Expect(Ref<Object> owner, Callback onReply) {
  const int number = ++TheClient().lastNumber;
  TheClient().askers.emplace(number, Asker{std::move(owner), std::move(onReply)});
  return [number, pending = PendingWork()](Reply reply) {
    MainThread::Post([number, reply = std::move(reply)] {
      // Taken out before the call, so a second answer finds nobody, and the callback can make
      // requests of its own.
      const auto asker = TheClient().askers.extract(number);
      if (asker && asker.mapped().owner && asker.mapped().onReply) asker.mapped().onReply(reply);
    });
  };
}

void Send(Request request, std::size_t mostReplyBytes = SIZE_MAX) {
  request.url = ReachableUrl(request.url);
  // Also catches a host mapped to an empty base, which leaves only a path. The refusal is posted
  // like any reply, so it never arrives inside the caller's own call.
  if (HostOf(request.url).empty()) return request.onDone({.error = "Not an http or https URL"});
  Client& client = TheClient();
  request.limits = client.limits;
  // The smaller limit wins: with 32 MiB for all, asking for 64 MiB still gives 32.
  request.limits.replyBytes = std::min(request.limits.replyBytes, mostReplyBytes);
  request.avoidsProxy = IsLoopback(request.url);
  if (!client.transfers) client.transfers = std::make_unique<Transfers>();
  client.transfers->Add(std::move(request));
}

Reply ReadFile(const Files::Path& path, std::size_t mostBytes) {
  std::error_code unknown;
  // Checked first, so that an oversized file is not loaded. When the size cannot be had, Read goes
  // ahead and reports the error itself.
  if (std::filesystem::file_size(Files::Locate(path), unknown) > mostBytes && !unknown)
    return {.error = "The file is too large"};
  Files::Result<std::string> file = Files::Read(path);
  return {file ? 200 : 0, std::move(file.value), std::move(file.error)};
}

}  // namespace

void Get(std::string url, Ref<Object> owner, Callback onReply) {
  Send({.url = std::move(url), .onDone = Expect(std::move(owner), std::move(onReply))});
}

void Post(std::string url, Form form, Ref<Object> owner, Callback onReply, std::size_t mostReplyBytes) {
  Send({.url = std::move(url), .form = std::move(form), .onDone = Expect(std::move(owner), std::move(onReply))},
       mostReplyBytes);
}

void ReadLocalFile(std::string_view pathOrUrl, Ref<Object> owner, Callback onReply) {
  constexpr std::string_view kScheme = "file://";
  if (pathOrUrl.starts_with(kScheme)) pathOrUrl.remove_prefix(kScheme.size());
  // The limit is read here because the client's state belongs to the main thread; the job gets a
  // copy.
  Background::Run([path = Files::Path(pathOrUrl), mostBytes = TheClient().limits.replyBytes,
                   answer = Expect(std::move(owner), std::move(onReply))] { answer(ReadFile(path, mostBytes)); });
}

void MapHost(std::string name, std::string baseUrl) { TheClient().mappedHosts[std::move(name)] = std::move(baseUrl); }

std::string ReachableUrl(std::string_view url) {
  for (const auto& [name, baseUrl] : TheClient().mappedHosts) {
    // Everything before the path must equal the name: with cloud.localhost mapped, a path after it
    // matches, but cloud.localhost:8080 does not.
    if (url.substr(0, url.find_first_of("/?#", name.size())) == name) {
      return baseUrl + std::string(url.substr(name.size()));
    }
  }
  return std::string(url);
}

std::string HostOf(std::string_view url) {
  const std::string lower = Text::ToLower(url);
  // A zero byte would end the C string early, and libcurl would judge a shorter URL than the one
  // given.
  if ((!lower.starts_with("http://") && !lower.starts_with("https://")) || lower.find('\0') != lower.npos) return "";
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  char* host = nullptr;
  // Spaces are let through because a transfer encodes them as %20 before sending.
  if (curl_url_set(parsed.get(), CURLUPART_URL, lower.c_str(), CURLU_ALLOW_SPACE) != CURLUE_OK ||
      curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    return "";
  }
  const std::string name = host;
  curl_free(host);
  return name;
}

bool IsLoopback(std::string_view url) {
  const std::string host = HostOf(url);
  // The prefix counts only for a real IPv4 address, since a host name may begin with "127." too.
  if (in_addr address{}; inet_pton(AF_INET, host.c_str(), &address) == 1) return host.starts_with("127.");
  return host == "localhost" || host.ends_with(".localhost") || host == "[::1]";
}

void SetLimits(Limits limits) { TheClient().limits = limits; }

std::size_t MostBytesInFlight() { return TheClient().transfers ? TheClient().transfers->MostBytesHeld() : 0; }

void Shutdown() {
  // Joins the transfer thread first. Replies already posted then find no asker and are dropped.
  TheClient().transfers.reset();
  TheClient().askers.clear();
}

}  // namespace zumi::Http
