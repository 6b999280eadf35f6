/*
 * Runs a real HTTP server for a test and answers it from handlers registered by path. The
 * constructor binds a port and starts the listening thread; each GET or POST then becomes a plain
 * `Request`, is recorded, and goes through `State::Answer`. Handlers, recorded requests, the
 * release flag and the count of waiting responses are shared by the server's threads and the
 * test's under one mutex, which is let go while a handler runs. A body goes out whole, or piece by
 * piece through a content provider when it trickles or hangs midway.
 */
#include "support/loopback_server.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace zumi {
namespace {

LoopbackServer::Request Describe(const httplib::Request& request) {
  // For "/api.php?op=ping" the mark is at 8 and the query becomes "op=ping"; without a question
  // mark it is empty.
  const std::size_t mark = request.target.find('?');
  return {request.method, request.path, mark == std::string::npos ? "" : request.target.substr(mark + 1),
          request.is_multipart_form_data()};
}

// Read by hand because the library refuses URL-encoded forms above 8192 bytes.
void ReadForm(LoopbackServer::Request& request, const httplib::ContentReader& read) {
  std::string body;
  // Where `append` writes: `body` for a URL-encoded form, or the current part of a multipart one,
  // to which `beginPart` points it before that part's bytes arrive.
  std::string* target = &body;
  const auto append = [&](const char* bytes, std::size_t count) {
    target->append(bytes, count);
    return true;
  };
  const auto beginPart = [&](const httplib::MultipartFormData& part) {
    // A part without a file name is a text field. Map entries stay where they are as others are
    // added, so the pointer remains valid.
    target = &(part.filename.empty() ? request.fields : request.files)[part.name];
    return true;
  };
  request.isMultipart ? read(beginPart, append) : read(append);

  // After a multipart form `body` is empty and this adds nothing. Of several values under one
  // name, `insert` keeps the first.
  httplib::Params fields;
  httplib::detail::parse_query_text(body, fields);
  request.fields.insert(fields.begin(), fields.end());
}

}  // namespace

struct LoopbackServer::State {
  void Answer(const Request& request, httplib::Response& out) {
    std::unique_lock lock(mutex);
    requests.push_back(request);
    // Copied under the lock and called without it, so a handler may itself call `On` or `Requests`
    // without a deadlock.
    const Handler handler = handlers.contains(request.path) ? handlers[request.path] : nullptr;
    lock.unlock();
    const Response response = handler ? handler(request) : Response{404};
    out.status = response.status;
    out.headers.insert(response.headers.begin(), response.headers.end());
    if (response.sentBeforeHanging > 0 || response.bytesPerSecond > 0) return SendInParts(response, out);
    if (response.hangs) {
      lock.lock();
      WaitForRelease(lock);
    }
    out.body = response.body;
  }

  // Expects `lock` to hold `mutex`; the wait gives it up meanwhile, so `Release` and `Hanging` can
  // get in. Once released, later calls return at once.
  void WaitForRelease(std::unique_lock<std::mutex>& lock) {
    ++hanging;
    released.wait(lock, [&] { return isReleased; });
    --hanging;
  }

  void SendInParts(const Response& response, httplib::Response& out) {
    // Holds its own copy of `response`, because httplib calls it after `Answer` has returned, once
    // for each piece, with `offset` telling how much has gone out.
    const auto provide = [this, response](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      std::size_t count = response.body.size() - offset;
      // With a body of 1000 bytes, 300 before trickling and 2000 per second, the pieces are 300,
      // 200, 200, 200 and 100, each but the first after a tenth of a second.
      if (offset < response.sentBeforeTrickling) {
        count = std::min(count, response.sentBeforeTrickling - offset);
      } else if (response.bytesPerSecond > 0) {
        count = std::min<std::size_t>(count, std::max(1, response.bytesPerSecond / 10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      // Cuts the piece so that one write ends exactly at the mark, then waits after that write.
      // From there on `offset` has passed the mark and the rest goes out.
      if (response.hangs && offset < response.sentBeforeHanging) {
        count = std::min(count, response.sentBeforeHanging - offset);
        const bool isSent = sink.write(response.body.data() + offset, count);
        if (offset + count == response.sentBeforeHanging) {
          std::unique_lock lock(mutex);
          WaitForRelease(lock);
        }
        return isSent;
      }
      return sink.write(response.body.data() + offset, count);
    };
    out.set_content_provider(response.body.size(), "application/octet-stream", provide);
  }

  httplib::Server server;
  int port = 0;
  std::mutex mutex;
  std::condition_variable released;
  bool isReleased = false;
  int hanging = 0;
  std::map<std::string, Handler> handlers;
  std::vector<Request> requests;
  std::jthread thread;
};

LoopbackServer::LoopbackServer() : _state(std::make_unique<State>()) {
  State& state = *_state;
  // One request per connection, so an idle client does not keep a pool thread.
  state.server.set_keep_alive_max_count(1);
  // More than the app ever has in flight, so that hanging responses never use them all up.
  state.server.new_task_queue = [] { return new httplib::ThreadPool(16); };
  state.server.Get(".*",
                   [&state](const httplib::Request& in, httplib::Response& out) { state.Answer(Describe(in), out); });
  state.server.Post(".*",
                    [&state](const httplib::Request& in, httplib::Response& out, const httplib::ContentReader& read) {
                      Request request = Describe(in);
                      ReadForm(request, read);
                      state.Answer(request, out);
                    });
  state.port = state.server.bind_to_any_port("127.0.0.1");
  if (state.port < 0) throw std::runtime_error("no free loopback port");
  state.thread = std::jthread([&state] { state.server.listen_after_bind(); });
  while (!state.server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  // Comes first, since threads waiting in `WaitForRelease` would keep the pool from ending.
  // `thread` is the last member of `State`, so it is joined before what it uses is destroyed.
  Release();
  _state->server.stop();
}

void LoopbackServer::On(const std::string& path, Handler handler) {
  std::lock_guard lock(_state->mutex);
  _state->handlers[path] = std::move(handler);
}

void LoopbackServer::Serve(const std::string& path, Response response) {
  On(path, [response = std::move(response)](const Request&) { return response; });
}

void LoopbackServer::Release() {
  std::lock_guard lock(_state->mutex);
  _state->isReleased = true;
  _state->released.notify_all();
}

int LoopbackServer::Hanging() const {
  std::lock_guard lock(_state->mutex);
  return _state->hanging;
}

std::string LoopbackServer::Packed(const std::string& bytes) {
  std::string packed;
  httplib::detail::gzip_compressor().compress(bytes.data(), bytes.size(), true, [&](const char* data, std::size_t n) {
    packed.append(data, n);
    return true;
  });
  return packed;
}

int LoopbackServer::Port() const { return _state->port; }

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(Port()) + path;
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
  std::lock_guard lock(_state->mutex);
  return _state->requests;
}

}  // namespace zumi
