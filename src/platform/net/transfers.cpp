#include "platform/net/transfers.h"

#include <algorithm>
#include <map>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/core/text.h"

namespace zumi::Http {
namespace {

constexpr long kMostRedirects = 10;
constexpr int kPollMilliseconds = 60'000;  // libcurl wakes earlier for its own time-outs.

/// One request, for as long as it is in flight.
class Transfer {
 public:
  Transfer(CURLM* multi, Budget& budget, Request request)
      : _multi(multi), _budget(budget), _request(std::move(request)) {
    Set(CURLOPT_URL, Text::Replace(_request.url, " ", "%20").c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMostRedirects);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);  // Quitting does not wait for a name lookup.
    Set(CURLOPT_ACCEPT_ENCODING, "");
    Set(CURLOPT_CONNECTTIMEOUT, long{_request.limits.connectSeconds});
    Set(CURLOPT_LOW_SPEED_LIMIT, long{_request.limits.stalledBytesPerSecond});
    Set(CURLOPT_LOW_SPEED_TIME, long{_request.limits.stalledSeconds});
    Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_HTTPHEADER, _headers);
    if (_request.avoidsProxy) Set(CURLOPT_PROXY, "");
    if (_request.form) _request.form->file ? SetMultipart(*_request.form) : SetUrlEncoded(*_request.form);
    curl_multi_add_handle(_multi, _easy);
  }
  Transfer(const Transfer&) = delete;

  ~Transfer() {
    _budget.Give(_bytesTaken);
    curl_multi_remove_handle(_multi, _easy);
    curl_easy_cleanup(_easy);
    curl_mime_free(_parts);
    curl_slist_free_all(_headers);
  }

  CURL* Handle() const { return _easy; }

  void Finish(CURLcode result) {
    if (result != CURLE_OK) {
      return _request.onDone({.error = _refusal ? _refusal : curl_easy_strerror(result)});
    }
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    _request.onDone(
        {static_cast<int>(status), std::move(_body), status / 100 == 2 ? "" : fmt::format("HTTP {}", status)});
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(_easy, option, value);
  }

  void SetUrlEncoded(const Form& form) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : form.fields) {
      pairs.push_back(Text::PercentEncode(name) + "=" + Text::PercentEncode(value));
    }
    Set(CURLOPT_COPYPOSTFIELDS, Text::Join(pairs, "&").c_str());
  }

  void SetMultipart(const Form& form) {
    _parts = curl_mime_init(_easy);
    for (const auto& [name, value] : form.fields) AddPart(name, value);
    curl_mimepart* file = AddPart(form.file->field, form.file->bytes);
    curl_mime_filename(file, form.file->fileName.c_str());
    curl_mime_type(file, form.file->contentType.c_str());
    Set(CURLOPT_MIMEPOST, _parts);
  }

  curl_mimepart* AddPart(const std::string& name, const std::string& bytes) {
    curl_mimepart* part = curl_mime_addpart(_parts);
    curl_mime_name(part, name.c_str());
    curl_mime_data(part, bytes.data(), bytes.size());
    return part;
  }

  static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
    auto& self = *static_cast<Transfer*>(transfer);
    self._refusal = self.MakeRoom(count);
    if (self._refusal) return 0;
    self._body.append(bytes, count);
    return count;
  }

  /// Grows the body for `count` more bytes, as the string itself would, within both limits; or says which it passes.
  /// What arrives packed is counted as it unpacks.
  const char* MakeRoom(std::size_t count) {
    const std::size_t needed = _body.size() + count, had = _body.capacity();
    if (needed > _request.limits.replyBytes) return "The reply is too large";
    if (needed <= had) return nullptr;
    const std::size_t grown = std::max(needed, 2 * had);
    if (!_budget.Take(grown - had, _request.limits.inFlightBytes)) return "Too much is arriving at once";
    _body.reserve(grown);
    _bytesTaken += grown - had;
    return nullptr;
  }

  CURLM* _multi;
  Budget& _budget;
  Request _request;
  CURL* _easy = curl_easy_init();
  curl_slist* _headers = curl_slist_append(nullptr, "Expect:");
  curl_mime* _parts = nullptr;
  std::string _body;
  std::size_t _bytesTaken = 0;
  const char* _refusal = nullptr;
};

CURLM* NewMulti() {
  [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
  return curl_multi_init();
}

}  // namespace

bool Budget::Take(std::size_t bytes, std::size_t limit) {
  if (_held + bytes > limit) return false;
  _held += bytes;
  _most = std::max(_most.load(), _held.load());
  return true;
}

Transfers::Transfers() : _multi(NewMulti()), _thread([this](const std::stop_token& stop) { Run(stop); }) {}

Transfers::~Transfers() {
  _thread.request_stop();
  curl_multi_wakeup(_multi);
  _thread.join();
  curl_multi_cleanup(_multi);
}

void Transfers::Add(Request request) {
  std::lock_guard lock(_mutex);
  _waiting.push_back(std::move(request));
  curl_multi_wakeup(_multi);
}

void Transfers::Run(const std::stop_token& stop) {
  std::map<CURL*, std::unique_ptr<Transfer>> inFlight;
  while (!stop.stop_requested()) {
    std::unique_lock lock(_mutex);
    std::vector<Request> fresh = std::exchange(_waiting, {});
    lock.unlock();
    for (Request& request : fresh) {
      auto transfer = std::make_unique<Transfer>(_multi, _budget, std::move(request));
      inFlight.emplace(transfer->Handle(), std::move(transfer));
    }

    int count = 0;
    curl_multi_perform(_multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
      if (message->msg == CURLMSG_DONE) inFlight.extract(message->easy_handle).mapped()->Finish(message->data.result);
    }
    curl_multi_poll(_multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
}

}  // namespace zumi::Http
