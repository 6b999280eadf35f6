#include "platform/net/transfers.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/core/text.h"

namespace zumi::Http {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long kMostRedirects = 10;
constexpr int kIdlePollMilliseconds = 60'000;  // libcurl wakes earlier for its own time-outs.
constexpr int kBusyPollMilliseconds = 1'000;   // Often enough to hold each reply to its deadline.
// Past what it already holds, a body grows by at least this and by a quarter, so that its capacity stays close to
// what has arrived: the budget is charged with the capacity, which is what the memory holds.
constexpr std::size_t kLeastGrowth = 64 << 10;

/// One request, for as long as it is in flight.
class Transfer {
 public:
  Transfer(CURLM* multi, std::shared_ptr<Budget> budget, Request request)
      : _multi(multi), _budget(std::move(budget)), _request(std::move(request)) {
    Set(CURLOPT_URL, Text::Replace(_request.url, " ", "%20").c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMostRedirects);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);  // Quitting does not wait for a name lookup.
    Set(CURLOPT_ACCEPT_ENCODING, "");
    Set(CURLOPT_CONNECTTIMEOUT, long{_request.limits.connectSeconds});
    // libcurl leaves a paused transfer out of this rule, so time spent held does not count as stalling.
    Set(CURLOPT_LOW_SPEED_LIMIT, long{_request.limits.stalledBytesPerSecond});
    Set(CURLOPT_LOW_SPEED_TIME, long{_request.limits.stalledSeconds});
    Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_NOPROGRESS, 0L);
    Set(CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
    Set(CURLOPT_XFERINFODATA, this);
    Set(CURLOPT_HTTPHEADER, _headers);
    if (_request.avoidsProxy) Set(CURLOPT_PROXY, "");
    if (_request.form) _request.form->file ? SetMultipart(*_request.form) : SetUrlEncoded(*_request.form);
    curl_multi_add_handle(_multi, _easy);
  }
  Transfer(const Transfer&) = delete;

  ~Transfer() {
    _budget->Give(_bytesTaken);
    curl_multi_remove_handle(_multi, _easy);
    curl_easy_cleanup(_easy);
    curl_mime_free(_parts);
    curl_slist_free_all(_headers);
  }

  CURL* Handle() const { return _easy; }
  bool IsHeld() const { return _heldSince.has_value(); }
  std::size_t BytesTaken() const { return _bytesTaken; }

  /// Lets a held transfer go on. libcurl hands it what it kept back at once, so it may be held again straight away.
  void Resume() {
    _heldFor += Clock::now() - *_heldSince;
    _heldSince.reset();
    curl_easy_pause(_easy, CURLPAUSE_CONT);
  }

  void Finish(CURLcode result) {
    if (result != CURLE_OK) {
      return _request.onDone({.error = _refusal ? _refusal : curl_easy_strerror(result)});
    }
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    auto share = std::shared_ptr<const void>(
        nullptr, [budget = _budget, bytes = std::exchange(_bytesTaken, 0)](const void*) { budget->Give(bytes); });
    _request.onDone({static_cast<int>(status), std::move(_body),
                     status / 100 == 2 ? "" : fmt::format("HTTP {}", status), std::move(share)});
  }

  /// Ends a transfer that cannot be let on, for its own reason.
  void GiveUp(const char* reason) {
    _refusal = reason;
    Finish(CURLE_ABORTED_BY_CALLBACK);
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
    switch (self.MakeRoom(count)) {
      case Room::Made:
        self._body.append(bytes, count);
        return count;
      case Room::Later:
        self._heldSince = Clock::now();
        return CURL_WRITEFUNC_PAUSE;
      case Room::Never:
        return 0;
    }
    return 0;
  }

  enum class Room { Made, Later, Never };

  /// Grows the body for `count` more bytes within both limits. A reply that declares its length is given all of it at
  /// once, so that replies which have begun do not wait for each other. What arrives packed is counted as it unpacks.
  Room MakeRoom(std::size_t count) {
    const std::size_t needed = _body.size() + count, had = _body.capacity();
    const std::size_t mostBytes = _request.limits.replyBytes;
    if (needed > mostBytes || DeclaredLength() > mostBytes) {
      _refusal = kReplyTooLarge;
      return Room::Never;
    }
    if (needed <= had) return Room::Made;
    const std::size_t grown =
        std::max(needed, DeclaredLength() >= needed ? DeclaredLength()
                                                    : std::min(mostBytes, had + std::max(had / 4, kLeastGrowth)));
    if (!_budget->Take(grown - had, _request.limits.inFlightBytes)) return Room::Later;
    _body.reserve(grown);
    _bytesTaken += grown - had;
    return Room::Made;
  }

  /// What the reply says it will bring, as it goes over the wire; 0 when it does not say.
  std::size_t DeclaredLength() const {
    curl_off_t length = -1;
    curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
  }

  /// Gives up a reply that takes longer than its size allows, so that a trickle cannot keep its share of the budget.
  static int Progress(void* transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& self = *static_cast<Transfer*>(transfer);
    if (self.IsHeld()) return 0;
    const Limits& limits = self._request.limits;
    const double expected = static_cast<double>(std::max(self.DeclaredLength(), self._body.size()));
    const std::chrono::duration<double> allowed(limits.replySeconds + expected / limits.leastAverageBytesPerSecond);
    if (Clock::now() - self._start - self._heldFor <= allowed) return 0;
    self._refusal = "The reply is too slow";
    return 1;
  }

  CURLM* _multi;
  std::shared_ptr<Budget> _budget;
  Request _request;
  CURL* _easy = curl_easy_init();
  curl_slist* _headers = curl_slist_append(nullptr, "Expect:");
  curl_mime* _parts = nullptr;
  std::string _body;
  std::size_t _bytesTaken = 0;
  const char* _refusal = nullptr;
  Clock::time_point _start = Clock::now();
  std::optional<Clock::time_point> _heldSince;
  Clock::duration _heldFor{};
};

CURLM* NewMulti() {
  [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT);
  return curl_multi_init();
}

}  // namespace

void Budget::Give(std::size_t bytes) {
  if (bytes == 0) return;
  _held -= bytes;
  ++_gifts;
  std::lock_guard lock(_mutex);
  if (_onGiven) _onGiven();
}

void Budget::Forget() {
  std::lock_guard lock(_mutex);
  _onGiven = nullptr;
}

bool Budget::Take(std::size_t bytes, std::size_t limit) {
  if (_held + bytes > limit) return false;
  _held += bytes;
  _most = std::max(_most.load(), _held.load());
  return true;
}

Transfers::Transfers()
    : _multi(NewMulti()),
      _budget(std::make_shared<Budget>([this] { curl_multi_wakeup(_multi); })),
      _thread([this](const std::stop_token& stop) { Run(stop); }) {}

Transfers::~Transfers() {
  _thread.request_stop();
  curl_multi_wakeup(_multi);
  _thread.join();
  _budget->Forget();
  curl_multi_cleanup(_multi);
}

void Transfers::Add(Request request) {
  std::lock_guard lock(_mutex);
  _waiting.push_back(std::move(request));
  curl_multi_wakeup(_multi);
}

void Transfers::Run(const std::stop_token& stop) {
  std::map<CURL*, std::unique_ptr<Transfer>> inFlight;
  std::size_t gifts = 0;
  const auto resumeHeld = [&] {
    gifts = _budget->Gifts();
    for (auto& [handle, transfer] : inFlight) {
      if (transfer->IsHeld()) transfer->Resume();
    }
  };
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
    if (_budget->Gifts() != gifts) resumeHeld();
    // Replies that do not declare their length can fill the budget between them and all be held, with no reply that
    // waits for its asker left to free room. The one that holds least is given up then, and asked for again later.
    const auto isStuck = [&] {
      std::size_t taken = 0;
      for (const auto& [handle, transfer] : inFlight) {
        if (!transfer->IsHeld()) return false;
        taken += transfer->BytesTaken();
      }
      return !inFlight.empty() && taken == _budget->Held();
    };
    while (isStuck()) {
      resumeHeld();
      if (!isStuck()) break;
      const auto least = std::ranges::min_element(inFlight, {}, [](const auto& entry) {
        const std::size_t taken = entry.second->BytesTaken();
        return taken > 0 ? taken : SIZE_MAX;  // One that holds nothing would free nothing.
      });
      inFlight.extract(least).mapped()->GiveUp("Too much is arriving at once");
    }
    curl_multi_poll(_multi, nullptr, 0, inFlight.empty() ? kIdlePollMilliseconds : kBusyPollMilliseconds, nullptr);
  }
}

}  // namespace zumi::Http
