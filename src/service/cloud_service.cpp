#include "service/cloud_service.h"

#include <atomic>
#include <future>
#include <thread>

#include <httplib.h>

#include "platform/core/log.h"
#include "service/api.h"
#include "service/route.h"

namespace zumi {
namespace {

using namespace service;

constexpr std::size_t kMostRequestBytes = 16 << 20;
constexpr int kWorkerCount = 4;

/// The form field "jwt", read by hand because the library refuses URL-encoded forms above 8192 bytes.
std::string ReadToken(const httplib::Request& request, const httplib::ContentReader& read) {
  std::string text;
  bool isWanted = true;
  const auto append = [&](const char* bytes, std::size_t count) {
    if (isWanted) text.append(bytes, count);
    return text.size() <= kMostRequestBytes;
  };
  if (request.is_multipart_form_data()) {
    const auto beginPart = [&](const httplib::MultipartFormData& part) {
      isWanted = part.name == "jwt";
      return true;
    };
    return read(beginPart, append) ? text : "";
  }
  httplib::Params fields;
  if (read(append)) httplib::detail::parse_query_text(text, fields);
  return fields.contains("jwt") ? fields.find("jwt")->second : "";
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

}  // namespace

struct CloudService::Server {
  explicit Server(const Options& options)
      : store(options.dataFolder), api{store, options.publicJwtPassphrase, options.deviceJwtPassphrase} {}

  std::string Answer(const std::string& operation, const std::string& jwt) const {
    return JsonText({{"data", api.Answer(operation, jwt)}});
  }

  void Show(const Route& route, const httplib::Request& request, httplib::Response& response) {
    const Page page = route.handler({.groups = {request.matches.begin() + 1, request.matches.end()},
                                     .parameters = {request.params.begin(), request.params.end()},
                                     .isPost = request.method == "POST",
                                     .store = store,
                                     .baseUrl = api.baseUrl});
    // Left alone, the status becomes 200, or 206 when a range was asked for.
    if (page.status != 200) response.status = page.status;
    response.set_content(page.body, page.contentType);
  }

  void Listen() {
    OpenData();
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkerCount); };
    http.set_payload_max_length(kMostRequestBytes).set_exception_handler(ReportFailure);
    // An idle connection would hold a worker, and hold up the app's exit.
    http.set_keep_alive_max_count(1).set_keep_alive_timeout(1);
    http.Post("/api\\.php", [this](const auto& request, auto& response, const httplib::ContentReader& read) {
      response.set_content(Answer(request.get_param_value("op"), ReadToken(request, read)), "application/json");
    });
    for (const Route* route : Route::All()) {
      const httplib::Server::Handler show = [=, this](auto& request, auto& response) {
        Show(*route, request, response);
      };
      http.Get(route->pattern, show).Post(route->pattern, show);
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
  httplib::Server http;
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
  if (server.port <= 0) throw std::runtime_error(fmt::format("cannot listen on port {}", options.port));
  if (keepsPort && server.port != lastPort) server.store.RememberPort(server.port);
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
  _server->store.Transact([](Database&) {});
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
