#pragma once

#include <set>
#include <string>
#include <vector>

#include <httplib.h>

namespace zumi::service {

/// Lets through only the requests made to a name by which the service is reached, and from no web page but its own.
/// Anything else may be a page in the parent's browser that reaches the loopback port across sites, or through a name
/// of its own that it has made resolve to this computer.
class HostCheck {
 public:
  /// Refuses everything.
  HostCheck() = default;
  /// Takes 127.0.0.1 and localhost with `port`, cloud.localhost with or without it, and `names`, as a Host header
  /// gives them: "cloud.example.org", or "cloud.example.org:8443" where the port is not the scheme's.
  HostCheck(int port, const std::vector<std::string>& names);

  /// Why the request is refused, or empty text when it is served. A refusal is logged.
  std::string Refusal(const httplib::Request& request) const;

 private:
  std::set<std::string> _hosts;
};

}  // namespace zumi::service
