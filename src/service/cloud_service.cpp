#include "service/cloud_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <future>
#include <thread>

#include <httplib.h>

#include "platform/core/log.h"
#include "service/api.h"
#include "service/front.h"
#include "service/host_check.h"
#include "service/route.h"

namespace zumi {
namespace {

using namespace service;

constexpr std::size_t kMostRequestBytes = 16 << 20;
constexpr int kWorkerCount = 4;

/// The reset page carries its token in its address: it is kept in no cache, handed to no other site, and shown in no
/// other site's frame.
const httplib::Headers kHeadersOfEveryAnswer = {{"Cache-Control", "no-store"},
                                                {"Referrer-Policy", "no-referrer"},
                                                {"Content-Security-Policy", "frame-ancestors 'none'"}};

using Fields = std::map<std::string, std::string>;
using Verdict = httplib::Server::HandlerResponse;

/// The text fields of a posted form, URL-encoded or multipart, read by hand because the library refuses URL-encoded
/// forms above 8192 bytes. Nothing when the form could not be read whole, and the response is then a refusal.
std::optional<Fields> ReadForm(const httplib::Request& request, const httplib::ContentReader& read,
                               httplib::Response& response) {
  Fields fields;
  bool isRead = false;
  if (request.is_multipart_form_data()) {
    std::string* field = nullptr;
    const auto beginPart = [&](const httplib::MultipartFormData& part) {
      field = part.filename.empty() ? &fields[part.name] : nullptr;
      return true;
    };
    isRead = read(beginPart, [&](const char* bytes, std::size_t count) {
      if (field) field->append(bytes, count);
      return true;
    });
  } else {
    std::string text;
    isRead = read([&](const char* bytes, std::size_t count) {
      text.append(bytes, count);
      return true;
    });
    httplib::Params pairs;
    httplib::detail::parse_query_text(text, pairs);
    fields = {pairs.begin(), pairs.end()};
  }
  if (isRead) return fields;
  // The library has set the status when the form was too large.
  if (response.status < 400) response.status = 400;
  return std::nullopt;
}

std::string_view Why(int status) {
  static const std::map<int, std::string_view> kReasons = {
      {400, "The request could not be read."},
      {404, "There is nothing at this address."},
      {413, "What was sent is more than this service takes. Please go back and try again."},
      {414, "The address is longer than this service takes."},
      {500, "Something went wrong here. Please try again later."},
      {503, "The service cannot reach its data just now. Please try again later."},
  };
  const auto reason = kReasons.find(status);
  return reason == kReasons.end() ? "The request was refused." : reason->second;
}

/// What a request gets at once, with no worker, while too many wait for one.
std::string BusyReply() {
  const Page page = Page::Refusal(503, "The service is busy just now. Please try again in a moment.");
  std::string reply = fmt::format(
      "HTTP/1.1 503 Service Unavailable\r\nContent-Type: {}\r\nContent-Length: {}\r\n"
      "Retry-After: 1\r\nConnection: close\r\n",
      page.contentType, page.body.size());
  for (const auto& [name, value] : kHeadersOfEveryAnswer) reply += fmt::format("{}: {}\r\n", name, value);
  return reply + "\r\n" + page.body;
}

/// A refused request gets a page that says why, unless it has one already.
Verdict Explain(const httplib::Request&, httplib::Response& response) {
  if (!response.body.empty()) return Verdict::Unhandled;
  const Page page = Page::Refusal(response.status, Why(response.status));
  response.set_content(page.body, page.contentType);
  return Verdict::Handled;
}

void Show(const Page& page, httplib::Response& response) {
  // Left alone, the status becomes 200, or 206 when a range was asked for.
  if (page.status != 200) response.status = page.status;
  response.set_content(page.body, page.contentType);
}

void ReportFailure(const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
  response.status = 500;
  try {
    std::rethrow_exception(failure);
  } catch (const Store::Unavailable&) {
    response.status = 503;
  } catch (const std::exception& error) {
    Log::Error("Cloud service: {} failed: {}", request.path, error.what());
  }
}

/// The library's own options would let a second service share the port with the first.
void ReuseAddressOnly(int socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

/// Why the service cannot listen on a port of the loopback address, as the system says when asked again.
std::string ListeningFailure(int port) {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  int error = errno;
  if (probe >= 0) {
    ReuseAddressOnly(probe);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    error = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
    close(probe);
  }
  if (error == EADDRINUSE) return fmt::format("port {} is in use by another program", port);
  if (error == 0) return fmt::format("cannot listen on port {}", port);
  return fmt::format("cannot listen on port {}: {}", port, std::strerror(error));
}

}  // namespace

struct CloudService::Server {
  explicit Server(const Options& options)
      : store(options.dataFolder), api{store, options.publicJwtPassphrase, options.deviceJwtPassphrase} {}

  std::string Answer(const std::string& operation, const std::string& jwt) const {
    return JsonText({{"data", api.Answer(operation, jwt)}});
  }

  Page PageFor(const Route& route, const httplib::Request& request, const Fields& form) {
    service::Visit visit{.groups = {request.matches.begin() + 1, request.matches.end()},
                         .parameters = {request.params.begin(), request.params.end()},
                         .isPost = request.method == "POST",
                         .store = store,
                         .baseUrl = api.baseUrl};
    for (const auto& [name, value] : form) visit.parameters.insert_or_assign(name, value);
    return route.handler(visit);
  }

  /// Before a request reaches any page or operation.
  Verdict Admit(const httplib::Request& request, httplib::Response& response) const {
    const std::string refusal = hosts.Refusal(request);
    if (refusal.empty()) return Verdict::Unhandled;
    Show(Page::Refusal(403, refusal), response);
    return Verdict::Handled;
  }

  void Listen() {
    OpenData();
    http.set_exception_handler(ReportFailure).set_error_handler(httplib::Server::HandlerWithResponse(Explain));
    http.set_pre_routing_handler([this](const auto& request, auto& response) { return Admit(request, response); });
    http.set_default_headers(kHeadersOfEveryAnswer);
    http.Post("/api\\.php", [this](const auto& request, auto& response, const httplib::ContentReader& read) {
      const std::optional<Fields> form = ReadForm(request, read, response);
      if (!form) return;
      const auto jwt = form->find("jwt");
      response.set_content(Answer(request.get_param_value("op"), jwt == form->end() ? "" : jwt->second),
                           "application/json");
    });
    for (const Route* route : Route::All()) {
      http.Get(route->pattern,
               [=, this](const auto& request, auto& response) { Show(PageFor(*route, request, {}), response); });
      http.Post(route->pattern, [=, this](const auto& request, auto& response, const httplib::ContentReader& read) {
        if (const auto form = ReadForm(request, read, response)) Show(PageFor(*route, request, *form), response);
      });
    }
    http.listen_after_bind();
    hasEnded = true;
  }

  /// Ahead of the first request, so that the app hears soon whether the data had to begin anew.
  void OpenData() {
    try {
      store.Transact([](Database&) {});
    } catch (const std::exception&) {
      // Each request tries again, and reports why it failed.
    }
    opened.set_value();
  }

  Store store;
  Api api;
  std::promise<void> opened;
  std::shared_future<void> hasOpened = opened.get_future().share();
  HostCheck hosts;
  Front http{kWorkerCount, kMostRequestBytes, BusyReply()};  ///< Its workers, which use the members above, end with it.
  int port = 0;
  std::atomic<bool> hasEnded = false;
  std::jthread thread;
};

CloudService::CloudService(Options options) : _server(std::make_unique<Server>(options)) {
  Server& server = *_server;
  server.http.set_socket_options(ReuseAddressOnly);
  const bool keepsPort = options.keepsPort && options.port == 0;
  const int lastPort = keepsPort ? server.store.RememberedPort() : 0;
  const int wanted = options.port != 0 ? options.port : lastPort;
  if (wanted != 0 && server.http.bind_to_port("127.0.0.1", wanted)) {
    server.port = wanted;
  } else if (options.port == 0) {
    server.port = server.http.bind_to_any_port("127.0.0.1");
  }
  if (server.port <= 0) throw std::runtime_error(ListeningFailure(options.port));
  server.http.AllowManyPending();
  if (keepsPort && server.port != lastPort) server.store.RememberPort(server.port);
  server.hosts = HostCheck(server.port, options.hostNames);
  server.api.browserUrl = Url();
  server.api.baseUrl = options.baseUrl.empty() ? Url() : options.baseUrl;
  server.thread = std::jthread(&Server::Listen, &server);
}

CloudService::~CloudService() {
  // A stop that comes before the server runs is lost.
  while (!_server->http.is_running() && !_server->hasEnded) std::this_thread::yield();
  _server->http.stop();
}

void CloudService::OpenData() {
  try {
    _server->store.Transact([](Database&) {});
  } catch (const Store::Unavailable&) {
  }
}

bool CloudService::HasBegunAnew() {
  _server->hasOpened.wait();
  return _server->store.HasBegunAnew();
}

int CloudService::Port() const { return _server->port; }

std::string CloudService::Url() const { return fmt::format("http://127.0.0.1:{}", Port()); }

std::string CloudService::Answer(const std::string& operation, const std::string& jwt) {
  return _server->Answer(operation, jwt);
}

}  // namespace zumi
