#include "service/host_check.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/text.h"

namespace zumi::service {
namespace {

constexpr std::size_t kLongestLogged = 200;

/// The only value of the header, lowered; nothing when it is missing or given twice.
std::optional<std::string> Only(const httplib::Request& request, const char* header) {
  if (request.get_header_value_count(header) != 1) return std::nullopt;
  return Text::ToLower(request.get_header_value(header));
}

/// Text from outside, fit for one line of the log.
std::string Printable(std::string text) {
  if (text.size() > kLongestLogged) text.resize(kLongestLogged);
  std::ranges::replace_if(
      text, [](unsigned char letter) { return letter < ' ' || letter == 0x7f; }, '?');
  return text;
}

/// Whether a request to `host` from `origin` comes from a page of the service's own.
bool IsOwnOrigin(const std::string& origin, const std::string& host, const std::string& fetchSite) {
  if (origin == "http://" + host || origin == "https://" + host) return true;
  // A page that sends no referrer gives "null" as the origin of its own forms, and only the browser can tell those
  // from the forms of pages that have no origin.
  return origin == "null" && fetchSite == "same-origin";
}

}  // namespace

HostCheck::HostCheck(int port, const std::vector<std::string>& names) {
  _hosts = {fmt::format("127.0.0.1:{}", port), fmt::format("localhost:{}", port), "cloud.localhost",
            fmt::format("cloud.localhost:{}", port)};
  for (const std::string& name : names) _hosts.insert(Text::ToLower(name));
}

std::string HostCheck::Refusal(const httplib::Request& request) const {
  const std::optional<std::string> host = Only(request, "Host");
  std::string refusal;
  if (!host || !_hosts.contains(*host)) {
    refusal = "This service answers only requests made to its own address.";
  } else if (request.has_header("Origin")) {
    const std::optional<std::string> origin = Only(request, "Origin");
    if (!origin || !IsOwnOrigin(*origin, *host, request.get_header_value("Sec-Fetch-Site"))) {
      refusal = "This service does not answer requests from other web pages.";
    }
  }
  if (!refusal.empty()) {
    Log::Warning("Cloud service: refused {} {} with Host [{}] and Origin [{}]", Printable(request.method),
                 Printable(request.path), Printable(request.get_header_value("Host")),
                 Printable(request.get_header_value("Origin")));
  }
  return refusal;
}

}  // namespace zumi::service
